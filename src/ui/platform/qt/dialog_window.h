#pragma once

#include <QWidget>

namespace zeq {

class CDialog;
class CWnd;

// The window of a dialog: turns the desktop's paint, key and close events into messages.
class DialogWindow : public QWidget {
 public:
  explicit DialogWindow(CDialog* dialog);
  // Children's Esc, Enter and F1 reach the dialog's loop as WM_KEYDOWN.
  void WatchKeys(QWidget* child);
  // From now on the window's events reach no dialog (it is being destroyed).
  void Detach() { dialog_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // The window's menu: the desktop gives no way into its title bar's menu, so the program's
  // system-menu items open where the window's context menu is asked for.
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool PostKey(CWnd* target, int key);
  CDialog* dialog_;
  bool centredInFrame_ = false;
};

}  // namespace zeq
