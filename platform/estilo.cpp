#include "platform/estilo.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vz::platform {

EstiloEmFaixas::EstiloEmFaixas(QStyle* base) : QProxyStyle(base) {}

namespace {

// Qt's raster painter splits a blend over its thread pool from 96 spans on
// (a span: one row's run inside the clip). A row that opaque child widgets
// cross (the clip leaves them out) makes a span on each side of each.
constexpr int kSpansQueDividem = 96;

// How many rows from the top of `r`, `maximo` at most, one blend over `r`
// can take below the spans Qt splits, under the painter's clip (the
// widget's, without its opaque children, and the painter's own).
int linhasSemDividir(QPainter* p, const QRect& r, int maximo) {
  const QTransform t = p->deviceTransform();
  QRegion clip;
  bool recorta = false;
  if (const QPaintEngine* e = p->paintEngine(); e && !e->systemClip().isEmpty()) {
    clip = e->systemClip();
    recorta = true;
  }
  if (p->hasClipping()) {
    const QRegion proprio = t.map(p->clipRegion());
    clip = recorta ? clip.intersected(proprio) : proprio;
    recorta = true;
  }
  int h = std::max(1, maximo);
  for (;;) {
    const QRect d = t.mapRect(QRect(r.left(), r.top(), r.width(), h));
    int spans = 0;
    if (!recorta) spans = d.height();
    else
      for (const QRect& c : clip.intersected(d)) spans += c.height();
    if (spans < kSpansQueDividem || h == 1) return h;
    h = std::max(1, h / 2);
  }
}

// `desenha` once per band of rows of `r` (and a margin around it, where a
// pen may reach), each clipped to its band: `linhas` rows, fewer where the
// clip makes more than one span a row.
template <class F>
void emFaixas(QPainter* p, const QRect& r, int linhas, F desenha) {
  constexpr int kMargem = 4;
  const int x0 = r.left() - kMargem, largura = r.width() + 2 * kMargem;
  for (int y = r.top() - kMargem; y <= r.bottom() + kMargem;) {
    const int h = linhasSemDividir(p, QRect(x0, y, largura, linhas), linhas);
    p->save();
    p->setClipRect(QRect(x0, y, largura, h), Qt::IntersectClip);
    desenha();
    p->restore();
    y += h;
  }
}

// The frame of a tall group box from a short one: the platform style draws
// the frame (a picture stretched to the box: corners, edges, inside) of the
// box's width and kAltura rows into a clear image; each of its pixels is
// then what the style blends there. Its rows down to kMeio stand at the top
// of the tall frame, its last kFundo rows at the bottom, and its row kMeio,
// where the stretched part has begun, is the tall frame's every row between.
// The image's rows are blended in blocks of at most `linhas` rows, fewer
// where the clip makes more spans (below what Qt's raster painter splits
// over its thread pool), and the style
// loads and stretches its picture once instead of once per band. The tall frame is
// drawn so only where its pixels are those: pixel for pixel on the device
// (a whole-pixel move at most), fully opaque painter, plain blending, and the
// short frame's rows before kMeio equal to it and not clear (the stretched
// part has begun there). Otherwise false, and nothing is drawn.
bool molduraPorLinhas(const QStyle& base, const QStyleOption* opt, QPainter* p, const QWidget* w, int linhas) {
  constexpr int kAltura = 64, kFundo = 16, kMeio = kAltura - kFundo - 1, kIguais = 8;
  const auto* quadro = qstyleoption_cast<const QStyleOptionFrame*>(opt);
  const QRect r = opt->rect;
  if (!quadro || r.height() <= kAltura || r.width() <= 0 || r.width() > 16384) return false;
  const QTransform t = p->deviceTransform();
  if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy())) return false;
  if (!p->device() || p->device()->devicePixelRatio() != 1 || p->opacity() != 1.0 ||
      p->compositionMode() != QPainter::CompositionMode_SourceOver)
    return false;

  QImage curta(r.width(), kAltura, QImage::Format_ARGB32_Premultiplied);
  curta.fill(Qt::transparent);
  {
    QStyleOptionFrame o(*quadro);
    o.rect = QRect(0, 0, r.width(), kAltura);
    QPainter q(&curta);
    q.setRenderHints(p->renderHints());
    q.setFont(p->font());
    base.drawPrimitive(QStyle::PE_FrameGroupBox, &o, &q, w);
  }
  const auto linha = [&](int y) { return reinterpret_cast<const QRgb*>(curta.constScanLine(y)); };
  const QRgb* meio = linha(kMeio);
  const std::size_t bytes = std::size_t(r.width()) * sizeof(QRgb);
  if (std::all_of(meio, meio + r.width(), [](QRgb c) { return qAlpha(c) == 0; })) return false;
  for (int y = kMeio - kIguais; y < kMeio; ++y)
    if (std::memcmp(linha(y), meio, bytes) != 0) return false;

  // `n` rows of `img` from row `fonte` blended from row `y` down, in blocks
  // that stay below the spans Qt splits (`img` repeats its rows from `fonte`
  // on when `repete`).
  const auto funde = [&](int y, const QImage& img, int fonte, int n, bool repete) {
    while (n > 0) {
      const int h = linhasSemDividir(p, QRect(r.left(), y, r.width(), std::min(n, linhas)), std::min(n, linhas));
      p->drawImage(QPoint(r.left(), y), img, QRect(0, fonte, r.width(), h));
      y += h;
      n -= h;
      if (!repete) fonte += h;
    }
  };
  funde(r.top(), curta, 0, kMeio, false);
  funde(r.bottom() - kFundo + 1, curta, kAltura - kFundo, kFundo, false);
  QImage faixa(r.width(), linhas, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < linhas; ++y) std::memcpy(faixa.scanLine(y), meio, bytes);
  funde(r.top() + kMeio, faixa, 0, r.height() - kMeio - kFundo, true);
  return true;
}

}  // namespace

// Only the frame is drawn in bands. The whole group box (its title, its check
// box) is drawn once: the platform style draws the box's frame through this
// proxy, so the frame comes here in bands by itself (a box drawn whole in
// bands drew its title and its frame again in every band, and the frame's
// bands inside each of them).
void EstiloEmFaixas::drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const {
  if (pe == PE_FrameGroupBox && !molduraPousada_) {
    molduraPousada_ = true;
    if (baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) pousaMolduraDoGrupo();
  }
  if (pe != PE_FrameGroupBox || !opt || !p || opt->rect.height() <= kLinhasPorFaixa)
    QProxyStyle::drawPrimitive(pe, opt, p, w);
  else if (!molduraPorLinhas(*baseStyle(), opt, p, w, kLinhasPorFaixa))
    emFaixas(p, opt->rect, kLinhasPorFaixa, [&] { QProxyStyle::drawPrimitive(pe, opt, p, w); });
}

namespace {

// A value's bytes in hexadecimal, low half of each byte first: how QPixmap
// writes the file's time, size and kind into its cache key.
template <class T>
QString hexa(T v) {
  static const char digitos[] = "0123456789abcdef";
  QString s;
  const auto* b = reinterpret_cast<const unsigned char*>(&v);
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    s += QLatin1Char(digitos[b[i] & 0xf]);
    s += QLatin1Char(digitos[b[i] >> 4]);
  }
  return s;
}

}  // namespace

const QString& molduraDoGrupoFusion() {
  static const QString caminho = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
  return caminho;
}

QPixmap pousaMolduraDoGrupo() {
  const QString& caminho = molduraDoGrupoFusion();
  const QFileInfo info(caminho);
  if (!info.exists()) return {};
  QImageReader leitor(caminho, "png");
  leitor.setAutoDetectImageFormat(false);
  const QImage imagem = leitor.read();
  if (imagem.isNull()) return {};
  const QPixmap pm = QPixmap::fromImage(imagem);
  const QString chave = QLatin1String("qt_pixmap") + info.absoluteFilePath() +
                        hexa<uint>(uint(info.lastModified().toSecsSinceEpoch())) + hexa<quint64>(quint64(info.size())) +
                        hexa<uint>(0u /* a pixmap, not a bitmap */);
  QPixmapCache::insert(chave, pm);
  return pm;
}

void usaEstiloEmFaixas(QApplication& app) {
  if (dynamic_cast<EstiloEmFaixas*>(QApplication::style())) return;
  // The proxy takes the current style over; the application owns the proxy.
  QApplication::setStyle(new EstiloEmFaixas(QApplication::style()));
  (void)app;
}

}  // namespace vz::platform
