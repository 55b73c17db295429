#include "platform/dialog.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>

#include "platform/app.h"
#include "platform/qt_bridge.h"

namespace zeq {
namespace {

// The fonts to ask for a face name: SimSun where it is installed, else a Song (Ming) face of
// the same design that the desktop has.
QStringList FontFamiliesFor(const QString& face) {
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
  const int width = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  *x = (width + 26) / 52;
  *y = metrics.height();
}

QWidget* CreateControlWidget(const ControlTemplate& c, QWidget* parent) {
  const QString text = QString::fromUtf8(c.text);
  switch (c.controlClass) {
    case ControlClass::kButton: {
      auto* button = new QPushButton(text, parent);
      button->setAutoDefault(false);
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
  window->move(area.left() + (area.width() - frame.width()) / 2,
               area.top() + (area.height() - frame.height()) / 2);
}

Qt::FocusPolicy FocusPolicyFor(const ControlTemplate& c) {
  if (c.controlClass == ControlClass::kStatic) return Qt::NoFocus;
  return (c.style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus;
}

}  // namespace

// ---- the dialog window ----------------------------------------------------------------

DialogWindow::DialogWindow(CDialog* dialog) : dialog_(dialog) {}

void DialogWindow::WatchKeys(QWidget* child) { child->installEventFilter(this); }

void DialogWindow::paintEvent(QPaintEvent* event) {
  if (dialog_ == nullptr) return;
  QPainter painter(this);
  WndImpl* impl = dialog_->Impl();
  const QRect area = event->rect();
  impl->updateRect = {area.left(), area.top(), area.left() + area.width(),
                      area.top() + area.height()};
  impl->paintSurface = std::make_unique<QtPainterSurface>(&painter, impl->font);
  RouteMessage(MSG{dialog_, WM_PAINT, 0, 0});
  impl->paintSurface.reset();
  impl->updateRect = {};
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  // The close box is a request to the dialog, which ends itself (IDCANCEL) or not.
  event->ignore();
  if (dialog_ != nullptr) dialog_->PostMessage(WM_CLOSE);
}

bool DialogWindow::PostKey(CWnd* target, int key) {
  if (dialog_ == nullptr || target == nullptr) return false;
  int vk = 0;
  switch (key) {
    case Qt::Key_Escape:
      vk = VK_ESCAPE;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      vk = VK_RETURN;
      break;
    case Qt::Key_F1:
      vk = VK_F1;
      break;
    default:
      return false;
  }
  target->PostMessage(WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
  return true;
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  if (!PostKey(dialog_, event->key())) QWidget::keyPressEvent(event);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    CWnd* target = WindowOfWidget(qobject_cast<QWidget*>(watched));
    if (target != nullptr && PostKey(target, static_cast<QKeyEvent*>(event)->key())) return true;
  }
  return QWidget::eventFilter(watched, event);
}

void DialogWindow::changeEvent(QEvent* event) {
  // Minimising and restoring switch the paint between the icon and the section.
  if (event->type() == QEvent::WindowStateChange) update();
  QWidget::changeEvent(event);
}

// ---- CDialog ----------------------------------------------------------------------------

CDialog::CDialog(UINT templateId, CWnd* parent) : templateId_(templateId), parent_(parent) {
  impl_->isDialog = true;
}

CDialog::~CDialog() { DestroyWindow(); }

const MessageMap* CDialog::GetThisMessageMap() {
  static constexpr MessageMapEntry kEntries[] = {
      OnCommand<&CDialog::OnOK>(IDOK),
      OnCommand<&CDialog::OnCancel>(IDCANCEL),
  };
  static const MessageMap kMap{nullptr, kEntries};
  return &kMap;
}

const MessageMap* CDialog::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CDialog::CreateFromTemplate() {
  EnsureDesktopApplication();
  const DialogTemplate* t = FindDialogTemplate(static_cast<int>(templateId_));
  if (t == nullptr) return FALSE;
  DestroyWindow();
  ended_ = false;
  result_ = 0;

  auto* window = new DialogWindow(this);
  impl_->widget = window;
  impl_->style = t->style;
  impl_->font = DialogFont(*t);
  BaseUnits(impl_->font, &impl_->baseUnitX, &impl_->baseUnitY);

  // No minimise or maximise box; a modal frame is not resizable.
  window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  window->setWindowTitle(QString::fromUtf8(t->caption));
  window->setFont(impl_->font);
  RECT client{0, 0, t->cx, t->cy};
  MapDialogRect(&client);
  window->setFixedSize(client.Width(), client.Height());

  QWidget* previousTabStop = nullptr;
  for (const ControlTemplate& c : t->controls) {
    auto control = std::make_unique<CWnd>();
    WndImpl* ci = control->Impl();
    ci->id = c.id;
    ci->controlClass = c.controlClass;
    ci->style = c.style | WS_CHILD;
    ci->parent = this;
    QWidget* widget = CreateControlWidget(c, window);
    ci->widget = widget;
    // Position and size are each converted, as the desktop places a template's controls.
    widget->setGeometry(MulDiv(c.x, impl_->baseUnitX, 4), MulDiv(c.y, impl_->baseUnitY, 8),
                        MulDiv(c.cx, impl_->baseUnitX, 4), MulDiv(c.cy, impl_->baseUnitY, 8));
    widget->setFocusPolicy(FocusPolicyFor(c));
    widget->setVisible((c.style & WS_VISIBLE) != 0);
    window->WatchKeys(widget);
    if (c.controlClass == ControlClass::kButton) {
      CWnd* target = control.get();
      QObject::connect(
          static_cast<QPushButton*>(widget), &QPushButton::clicked, window, [this, target] {
            PostMessage(WM_COMMAND,
                        MAKEWPARAM(static_cast<unsigned>(target->GetDlgCtrlID()), BN_CLICKED),
                        reinterpret_cast<LPARAM>(target));
          });
    }
    if ((c.style & WS_TABSTOP) != 0) {
      if (previousTabStop != nullptr) QWidget::setTabOrder(previousTabStop, widget);
      previousTabStop = widget;
    }
    impl_->children.push_back(std::move(control));
  }

  CentreOnScreen(window, window->size());
  const BOOL focusFirst = OnInitDialog();
  if ((t->style & WS_VISIBLE) != 0) {
    window->show();
    // Once shown, the frame's size is known where the desktop draws one.
    if (window->frameGeometry().size() != window->size()) {
      CentreOnScreen(window, window->frameGeometry().size());
    }
    window->activateWindow();
  }
  if (focusFirst) {
    for (const auto& child : impl_->children) {
      if ((child->Impl()->style & WS_TABSTOP) != 0 && child->IsWindowVisible()) {
        child->SetFocus();
        break;
      }
    }
  }
  return TRUE;
}

BOOL CDialog::Create() { return CreateFromTemplate(); }

INT_PTR CDialog::DoModal() {
  if (!CreateFromTemplate()) return -1;
  if (!ended_) {
    QEventLoop loop;
    impl_->modalLoop = &loop;
    loop.exec();
    impl_->modalLoop = nullptr;
  }
  DestroyWindow();
  return result_;
}

void CDialog::DestroyWindow() {
  if (auto* window = static_cast<DialogWindow*>(impl_->widget.data())) window->Detach();
  impl_->children.clear();
  if (impl_->widget != nullptr) {
    delete impl_->widget.data();
  }
  impl_->widget = nullptr;
}

void CDialog::EndDialog(INT_PTR result) {
  result_ = result;
  ended_ = true;
  if (impl_->widget != nullptr) impl_->widget->hide();
  if (impl_->modalLoop != nullptr) impl_->modalLoop->exit(0);
}

BOOL CDialog::OnInitDialog() {
  DoDataExchange();
  return TRUE;
}

void CDialog::OnOK() {
  DoDataExchange();
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN) return FALSE;
  // The dialog keyboard: Esc cancels; Enter presses the focused push button, or (no
  // button being the default one) ends the dialog with IDOK; F1 asks for help.
  switch (static_cast<int>(msg->wParam)) {
    case VK_ESCAPE:
      SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      return TRUE;
    case VK_RETURN: {
      CWnd* focus = GetFocus();
      if (focus != nullptr && focus->GetParent() == this && focus->GetClassName() == "Button") {
        SendMessage(WM_COMMAND,
                    MAKEWPARAM(static_cast<unsigned>(focus->GetDlgCtrlID()), BN_CLICKED),
                    reinterpret_cast<LPARAM>(focus));
      } else {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      }
      return TRUE;
    }
    case VK_F1:
      SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return 0;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}

void CDialog::MapDialogRect(RECT* rect) const {
  rect->left = MulDiv(rect->left, impl_->baseUnitX, 4);
  rect->right = MulDiv(rect->right, impl_->baseUnitX, 4);
  rect->top = MulDiv(rect->top, impl_->baseUnitY, 8);
  rect->bottom = MulDiv(rect->bottom, impl_->baseUnitY, 8);
}

}  // namespace zeq
