#pragma once
// Controls as the programs' windows use them: every control carries its name
// (QObject::objectName) so handlers and tests find it by that name.
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "shared/SobDemanda.h"

namespace vz::platform {

// A picture that acts as a button (the toolbar images and hot zones).
class ImageButton : public QLabel {
  Q_OBJECT
 public:
  ImageButton(const QString& name, QWidget* parent);
  void setPicture(const QPixmap& pm);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
};

// Shows a bitmap (the drawing canvas) and forwards pointer events in pixels.
class BitmapView : public QWidget {
  Q_OBJECT
 public:
  BitmapView(const QString& name, QWidget* parent);
  // The bitmap, made first from a pending fill (see setFill).
  QImage& bitmap() {
    if (pendente_) fazBitmap();
    return bitmap_;
  }
  void setBitmap(const QImage& img);
  // A bitmap of `tamanho` in the opaque colour `cor`, made only when something
  // reaches bitmap(): until then the view paints the colour itself, the same
  // pixels. A window then starts without making (and faulting in, page by
  // page) a window-sized image that nothing has drawn on yet.
  void setFill(QSize tamanho, QColor cor);
  // True while the bitmap is a fill not made yet.
  bool fillPending() const { return pendente_; }
  // Called with the bitmap when a pending fill is made into it.
  std::function<void(QImage&)> onBitmapMade;
  void refresh() { update(); }

  std::function<void(double x, double y, Qt::MouseButton b)> onMouseDown, onMouseUp;
  std::function<void(double x, double y)> onMouseMove;
  std::function<void(int delta, double x, double y)> onWheel;
  std::function<void(double x, double y)> onDoubleClick;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  void fazBitmap();
  QImage bitmap_;
  bool pendente_ = false;
  QSize tamanhoPendente_;
  QColor corPendente_;
};

// The child of `root` named `name`, or nullptr.
template <class T>
T* named(QObject* root, const char* name) {
  return root->findChild<T*>(QString::fromLatin1(name));
}

// Creates a widget of type T with its name set.
template <class T, class... A>
T* make(const char* name, QWidget* parent, A&&... a) {
  T* w = new T(std::forward<A>(a)..., parent);
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

// The width a line edit needs to show `texto` whole: the text's advance,
// the frame and the text margins.
int larguraDoTexto(const QLineEdit* e, const QString& texto);
// Keeps `e` at least as wide as `caracteres` average characters, and as wide
// as the text it holds whenever that changes, so its text is never cut.
void larguraParaTexto(QLineEdit* e, int caracteres);

// Prepares the process after QApplication exists: numbers in files and in
// printf always use '.', whatever the user's locale.
void fixNumericLocale();

// Parts of a window built on first use keep the place in the keyboard (Tab)
// order they had when the window built everything at start. Qt appends a
// widget to its window's focus chain when it gets its parent, so a part built
// later would come after every other control. `define`, called where the
// start used to build the part, notes the window's last focusable widget then
// and gives `construcao` a builder that moves the focusable widgets it makes
// right after that widget (and after the parts defined before it at the same
// place that are built already), in the order they were made.
class OrdemTab {
 public:
  explicit OrdemTab(QWidget* janela) : janela_(janela) {}
  OrdemTab(const OrdemTab&) = delete;
  OrdemTab& operator=(const OrdemTab&) = delete;
  void define(vz::ConstrucaoSobDemanda& construcao, std::function<void()> monta);
  // For tests: while set, `define` builds the part at once, as the start
  // did before parts were built on first use.
  static inline bool imediata = false;

 private:
  struct Lugar {
    QPointer<QWidget> ancora;  // the last focusable widget when defined
    QPointer<QWidget> ultimo;  // the part's last focusable widget, once built
  };
  void monta(std::size_t lugar, const std::function<void()>& monta);
  QWidget* janela_;
  std::vector<Lugar> lugares_;  // in the order the start defines them
};

}  // namespace vz::platform
