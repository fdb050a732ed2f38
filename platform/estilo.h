#pragma once
// The programs' widget style: the platform's own style, with tall frames
// drawn in bands of rows. Qt's raster painter splits a blend of more than
// about a hundred rows over its shared thread pool, and the main thread
// waits for it; the frame of a tall group box or tab page, drawn whole,
// starts that pool's thread while the user waits for the first window. Drawn
// band by band (each clipped to its rows) the frame has the same pixels and
// stays on the main thread. Where the device takes it pixel for pixel, a
// tall group box's frame is drawn short once and its rows laid out to the
// box's height, in the same bands: the same pixels. (A tab page's frame and
// a progress bar's stripes are outlined by a stroker that gathers its pieces
// past any clip: bands do not keep them off the pool, so they are drawn as
// the style has them.)
#include <QProxyStyle>
#include <QString>

#include <memory>

class QPixmap;

class QApplication;

namespace vz::platform {

class EstiloEmFaixas : public QProxyStyle {
 public:
  // Rows per band: a band's blends stay below the rows Qt splits (it splits
  // a blend of 96 rows or more; bands of 95 rows measured still whole), with
  // a margin. Fewer, taller bands: the platform style sets up its frame
  // picture and its nine pieces again for every band.
  static constexpr int kLinhasPorFaixa = 64;

  // Over `base` (owned), or over the application's style when null.
  explicit EstiloEmFaixas(QStyle* base = nullptr);
  ~EstiloEmFaixas() override;

  // A line edit's panel and frame, a label's frame, a check box's indicator
  // and a push button's bevel are drawn by the platform style (Fusion) once for each
  // look (element, option, colours, painter state) and the pixels under
  // them; drawn again over the same pixels, the remembered result is copied
  // (a window's forms draw dozens of the same boxes). A line edit, frame or
  // button of another width over pixels alike in the same way is laid out
  // from a remembered one: its sides and its middle column. Under another
  // platform style all is drawn as it comes.
  void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                     const QWidget* w = nullptr) const override;

  // How many primitives were copied from a remembered drawing so far.
  long copiasLembradas() const;
  // How many tall group box frames were laid out from a short one so far.
  long moldurasCurtas() const;

  struct Lembrancas;  // the remembered drawings

 private:
  mutable bool molduraPousada_ = false;  // pousaMolduraDoGrupo done (or not for this style)
  mutable const QStyle* baseVista_ = nullptr;  // the base style lembraSob_ was found for
  mutable bool lembraSob_ = false;              // whether that base is Fusion
  std::unique_ptr<Lembrancas> lembrancas_;
};

// The application's style wrapped in EstiloEmFaixas (once).
void usaEstiloEmFaixas(QApplication& app);

// The platform style's group box frame picture (Fusion's, in Qt's resources).
const QString& molduraDoGrupoFusion();
// Reads that picture as the PNG it is and puts it where QPixmap's loading by
// name looks first (its pixmap cache, under the key it gives the file), so
// the style's own load finds it there: asked for an image by name, Qt's
// reader loads every image format plugin and the libraries they need (GIF,
// ICO, JPEG) before its own PNG reader, a few milliseconds of the first
// paint. Done once, at the first group box frame, under Fusion. The pixmap
// put there, or none when the picture cannot be read.
QPixmap pousaMolduraDoGrupo();

}  // namespace vz::platform
