/*
 * Builds and runs the Qt widgets behind a CDialog. CreateNativeWindow comes first, because the
 * controls need its window as parent; then each control is added, the window shown and
 * RunModalLoop entered, which blocks until EndModalLoop. The widgets and the running loop are
 * reached through the shared native record. Button clicks go to the dialog as posted WM_COMMAND
 * messages, and DestroyWindow takes everything down again.
 */
#include "platform/dialog.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "platform/qt/dialog_window.h"
#include "platform/qt/qt_bridge.h"
#include "platform/wnd_impl.h"
#include "view/dc.h"

namespace zeq {
namespace {

// The fonts to ask for a face name: SimSun where it is installed, else a Song (Ming) face of
// the same design that the desktop has.
QStringList FontFamiliesFor(const QString& face) {
  // SimSun counts in any letter case. Qt tries the families in order, so the original face stays
  // ahead of its substitutes.
  if (face == QString::fromUtf8("宋体") || face.compare("SimSun", Qt::CaseInsensitive) == 0) {
    return {"SimSun",
            QString::fromUtf8("宋体"),
            "NSimSun",
            "AR PL UMing CN",
            "AR PL SungtiL GB",
            "Noto Serif CJK SC",
            "Source Han Serif SC",
            "Noto Serif CJK"};
  }
  return {face};
}

QFont DialogFont(const DialogTemplate& t) {
  QFont font;
  font.setFamilies(FontFamiliesFor(QString::fromUtf8(t.fontFace)));
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Rounded to the nearest whole number, with 96 when there is no screen. At 96, a 9 point font
  // gets 9 * 96 / 72 = 12 pixels.
  const int dpi = screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchY() + 0.5) : 96;
  // A character height of pointSize points at the screen's resolution.
  font.setPixelSize(MulDiv(t.pointSize, dpi, 72));
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  return font;
}

// The dialog base units: the average width of the Latin letters and the character height.
void BaseUnits(const QFont& font, int* x, int* y) {
  const QFontMetrics metrics(font);
  // The string has 52 letters, and adding 26 before the division rounds the average: 340 pixels
  // give 366 / 52 = 7, where plain division would give 6.
  const int width = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  *x = (width + 26) / 52;
  *y = metrics.height();
}

// The parent owns the returned widget. Buttons and edits are settled by class alone; a static goes
// on to the second switch, where its style type decides between frame, line and label.
QWidget* CreateControlWidget(const ControlTemplate& c, QWidget* parent) {
  const QString text = QString::fromUtf8(c.text);
  switch (c.controlClass) {
    case ControlClass::kButton: {
      auto* button = new QPushButton(text, parent);
      button->setAutoDefault(false);
      // The low four bits are one number, the button type, and not separate flags, so they are
      // compared whole.
      button->setDefault((c.style & 0xF) == BS_DEFPUSHBUTTON);
      return button;
    }
    case ControlClass::kEdit: {
      auto* edit = new QLineEdit(text, parent);
      edit->setFrame((c.style & WS_BORDER) != 0);
      return edit;
    }
    case ControlClass::kStatic:
      break;
  }
  switch (c.style & SS_TYPEMASK) {
    case SS_BLACKFRAME: {
      auto* frame = new QFrame(parent);
      frame->setFrameStyle(QFrame::Box | QFrame::Plain);
      QPalette palette = frame->palette();
      // A plain box is drawn in the WindowText colour, so black is set there.
      palette.setColor(QPalette::WindowText, Qt::black);
      frame->setPalette(palette);
      return frame;
    }
    case SS_ETCHEDVERT: {
      auto* line = new QFrame(parent);
      line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
      return line;
    }
    default: {
      auto* label = new QLabel(text, parent);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      // Keeps Qt from reading a text that looks like markup as rich text.
      label->setTextFormat(Qt::PlainText);
      return label;
    }
  }
}

// Centred on the screen's work area, frame included (a top-level's position is its frame's).
void CentreOnScreen(QWidget* window, QSize frame) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  // The area need not start at 0, hence the added left and top: with 1920 pixels of width, a 400
  // pixel frame starts 760 from the area's left edge.
  window->move(area.left() + (area.width() - frame.width()) / 2,
               area.top() + (area.height() - frame.height()) / 2);
}

Qt::FocusPolicy FocusPolicyFor(const ControlTemplate& c) {
  if (c.controlClass == ControlClass::kStatic) return Qt::NoFocus;
  // Without WS_TABSTOP a control still takes the focus by mouse but is left out of the Tab order.
  return (c.style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus;
}

}  // namespace

// ---- CDialog: the Qt side ------------------------------------------------------------------

void CDialog::CreateNativeWindow(const DialogTemplate& t) {
  auto* window = new DialogWindow(this);
  NativeWindow* native = impl_->native.get();
  native->widget = window;
  native->font = DialogFont(t);
  BaseUnits(native->font, &impl_->baseUnitX, &impl_->baseUnitY);

  // No minimise or maximise box; a modal frame is not resizable.
  window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  window->setWindowTitle(QString::fromUtf8(t.caption));
  window->setFont(native->font);
  // The template's size is in dialog units, so the base units must be set before this conversion
  // to pixels.
  RECT client{0, 0, t.cx, t.cy};
  MapDialogRect(&client);
  window->setFixedSize(client.Width(), client.Height());
  // The frame is not known yet, so this centres the bare window; ShowNativeWindow centres again if
  // a frame has been added.
  CentreOnScreen(window, window->size());
}

void CDialog::CreateNativeControl(CWnd& control, const ControlTemplate& c, const RECT& rect,
                                  CWnd* previousTabStop) {
  auto* window = static_cast<DialogWindow*>(WidgetOf(this));
  QWidget* widget = CreateControlWidget(c, window);
  control.Impl()->native->widget = widget;
  widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
  widget->setFocusPolicy(FocusPolicyFor(c));
  widget->setVisible((c.style & WS_VISIBLE) != 0);
  window->WatchKeys(widget);
  if (c.controlClass == ControlClass::kButton) {
    CWnd* target = &control;
    // Posting lets Qt finish the click before a handler runs, which matters if that handler closes
    // the dialog. With the window as context, the connection ends when the window is deleted.
    QObject::connect(
        static_cast<QPushButton*>(widget), &QPushButton::clicked, window, [this, target] {
          PostMessage(WM_COMMAND,
                      MAKEWPARAM(static_cast<unsigned>(target->GetDlgCtrlID()), BN_CLICKED),
                      reinterpret_cast<LPARAM>(target));
        });
  }
  // Each tab stop is linked behind the previous one, so controls must be created in tab order; the
  // first has no predecessor and is not linked.
  if ((c.style & WS_TABSTOP) != 0 && previousTabStop != nullptr) {
    QWidget::setTabOrder(WidgetOf(previousTabStop), widget);
  }
}

void CDialog::ShowNativeWindow() {
  QWidget* window = WidgetOf(this);
  window->show();
  // Once shown, the frame's size is known where the desktop draws one.
  if (window->frameGeometry().size() != window->size()) {
    CentreOnScreen(window, window->frameGeometry().size());
  }
  window->activateWindow();
}

void CDialog::RunModalLoop() {
  QEventLoop loop;
  // The loop lives on this stack frame, so the pointer is set back to null before the function
  // returns.
  impl_->native->modalLoop = &loop;
  loop.exec();
  impl_->native->modalLoop = nullptr;
}

void CDialog::EndModalLoop() {
  if (QWidget* window = WidgetOf(this)) window->hide();
  // Without a running loop there is nothing to leave, and the call just hides the window.
  if (impl_->native->modalLoop != nullptr) impl_->native->modalLoop->exit(0);
}

void CDialog::DestroyWindow() {
  auto* window = static_cast<DialogWindow*>(WidgetOf(this));
  if (window != nullptr) window->Detach();
  // The controls' CWnd objects go while the window still exists; deleting the window then also
  // deletes the child widgets it still owns.
  impl_->children.clear();
  delete window;
  impl_->native->widget = nullptr;
}

}  // namespace zeq
