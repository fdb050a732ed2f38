#include "platform/estilo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QRegion>
#include <QStyleOption>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace vz::platform {

// Drawings of small elements, each with what it was drawn from and the
// pixels under it before and after: the same element drawn again the same
// way over the same pixels leaves the pixels it left then.
struct EstiloEmFaixas::Lembrancas {
  // What the drawing depends on, besides the palette, the painter's pen,
  // brush and background and the pixels under it: the element, the option's
  // fields the platform style reads for it, and the painter's state and
  // device format. The rectangle whole, not only its size: a gradient's
  // colour at a pixel is worked out from the rectangle's coordinates, and
  // the last bit of that sum can differ for the same pixel of a box placed
  // elsewhere. A move of the device by whole pixels maps each pixel to the
  // same coordinates exactly, so the same box in another widget (painted
  // with the painter moved to it) is the same drawing.
  struct Chave {
    int elemento = 0, tipo = 0, versao = 0, direcao = 0, grupo = 0;
    QRect retangulo;
    unsigned estado = 0;
    int linha = 0, linhaMeio = 0, recursos = 0, forma = 0;
    qreal dpi = 0;
    int dicas = 0, modo = 0, direcaoPintor = 0, modoFundo = 0, formato = 0;
    QPoint origemPincel;
    bool operator==(const Chave&) const = default;
  };
  struct Desenho {
    Chave chave;
    QPalette paleta;
    QPen caneta;
    QBrush pincel, fundo;
    std::vector<QRgb> antes, depois;  // the rectangle's pixels, row by row
    int largura = 0;
    // Its columns between the kBorda first and last all alike, before and
    // after: the drawing of a wider or narrower box (see esticavel).
    bool estica = false;
  };
  // Columns at each side where a line edit's or button's rounded corners
  // and inner lines end; between them every column of the box is the same.
  static constexpr int kBorda = 6;
  // A window's forms draw a few dozen boxes of a handful of looks.
  static constexpr std::size_t kDesenhos = 32;
  // Larger elements are rarely the same twice, and copying them costs more.
  static constexpr int kPixelsMax = 160 * 64;

  Lembrancas() { desenhos.reserve(kDesenhos); }

  // The memory of a tall group box's short frame and repeated row (see
  // molduraPorLinhas), kept from box to box: a window's first paint draws a
  // few such frames, and each page of memory the process has not touched
  // yet costs a page fault (about ten microseconds each on a virtual
  // machine). Left uninitialised and large enough at once for a box as wide
  // as a wide screen (2048 columns of the short frame's 64 rows and the 16
  // repeated ones), it is touched only as far as the widest box so far
  // reaches, once. The main thread's: a frame drawn on another thread has
  // memory of its own.
  struct Rascunho {
    static constexpr std::size_t kPixelsIniciais = std::size_t(2048) * (64 + 16);
    std::unique_ptr<QRgb[]> pixels;
    std::size_t capacidade = 0;
    QRgb* peloMenos(std::size_t n) {
      if (capacidade < n) {
        capacidade = std::max(n, kPixelsIniciais);
        pixels.reset(new QRgb[capacidade]);  // nothing kept: each drawing fills what it reads
      }
      return pixels.get();
    }
  } rascunho;

  std::vector<Desenho> desenhos;
  std::size_t proximo = 0;  // the drawing replaced next, once full
  long copias = 0;
  long molduras = 0;  // tall group box frames laid out from a short one
  // Drawing one to remember: the elements it draws through this style are
  // drawn as they come (the whole is remembered).
  bool lembrando = false;
};

EstiloEmFaixas::EstiloEmFaixas(QStyle* base) : QProxyStyle(base), lembrancas_(std::make_unique<Lembrancas>()) {}

EstiloEmFaixas::~EstiloEmFaixas() = default;

long EstiloEmFaixas::copiasLembradas() const { return lembrancas_->copias; }

long EstiloEmFaixas::moldurasCurtas() const { return lembrancas_->molduras; }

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
// part has begun there). Otherwise false, and nothing is drawn. The short
// frame and the rows repeated between its ends are images over `rascunho`.
bool molduraPorLinhas(const QStyle& base, const QStyleOption* opt, QPainter* p, const QWidget* w, int linhas,
                      EstiloEmFaixas::Lembrancas::Rascunho& rascunho) {
  constexpr int kAltura = 64, kFundo = 16, kMeio = kAltura - kFundo - 1, kIguais = 8;
  // Rows of the repeated row laid out at once: each block blends the same
  // row onto each of its rows, so a block of fewer rows sets the same
  // pixels; these are enough to keep the blocks few.
  constexpr int kLinhasRepetidas = 16;
  const auto* quadro = qstyleoption_cast<const QStyleOptionFrame*>(opt);
  const QRect r = opt->rect;
  if (!quadro || r.height() <= kAltura || r.width() <= 0 || r.width() > 16384) return false;
  const QTransform t = p->deviceTransform();
  if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy())) return false;
  if (!p->device() || p->device()->devicePixelRatio() != 1 || p->opacity() != 1.0 ||
      p->compositionMode() != QPainter::CompositionMode_SourceOver)
    return false;

  const int repetidas = std::min(linhas, kLinhasRepetidas);
  const std::size_t pixelsCurta = std::size_t(r.width()) * kAltura;
  const std::size_t pixels = pixelsCurta + std::size_t(r.width()) * std::size_t(repetidas);
  QRgb* memoria = rascunho.peloMenos(pixels);
  const qsizetype bytesLinha = qsizetype(r.width()) * qsizetype(sizeof(QRgb));
  QImage curta(reinterpret_cast<uchar*>(memoria), r.width(), kAltura, bytesLinha,
               QImage::Format_ARGB32_Premultiplied);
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
  // of at most `bloco` rows that stay below the spans Qt splits (`img`
  // repeats its rows from `fonte` on when `repete`).
  const auto funde = [&](int y, const QImage& img, int fonte, int n, bool repete, int bloco) {
    while (n > 0) {
      const int h = linhasSemDividir(p, QRect(r.left(), y, r.width(), std::min(n, bloco)), std::min(n, bloco));
      p->drawImage(QPoint(r.left(), y), img, QRect(0, fonte, r.width(), h));
      y += h;
      n -= h;
      if (!repete) fonte += h;
    }
  };
  funde(r.top(), curta, 0, kMeio, false, linhas);
  funde(r.bottom() - kFundo + 1, curta, kAltura - kFundo, kFundo, false, linhas);
  QImage faixa(reinterpret_cast<uchar*>(memoria + pixelsCurta), r.width(), repetidas, bytesLinha,
               QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < repetidas; ++y) std::memcpy(faixa.scanLine(y), meio, bytes);
  funde(r.top() + kMeio, faixa, 0, r.height() - kMeio - kFundo, true, repetidas);
  return true;
}

// The elements remembered: what the platform style (Fusion, over the common
// style) draws for them depends on the option's fields in the key, its
// palette and the painter's state, never on the widget, and stays inside
// the option's rectangle, at the sizes taken here (a check mark in a box
// not square, or of three pixels, reaches out of it; a radio button's
// circle often touches a pixel beyond its rectangle, so it is not taken).
// The style's tests check those pixels against the platform style's own.
bool lembravel(QStyle::PrimitiveElement pe, const QStyleOption& opt, const QWidget* w) {
  const QSize t = opt.rect.size();
  if (t.width() < 8 || t.height() < 8) return false;
  switch (pe) {
    case QStyle::PE_PanelLineEdit:
    case QStyle::PE_FrameLineEdit:
      return opt.type == QStyleOption::SO_Frame;
    case QStyle::PE_Frame:
      // A label's or panel's frame; a combo box's list frame is a menu's.
      return opt.type == QStyleOption::SO_Frame && !(w && w->inherits("QComboBoxPrivateContainer"));
    case QStyle::PE_IndicatorCheckBox:
      return opt.type == QStyleOption::SO_Button && t.width() == t.height() && t.width() <= 32;
    case QStyle::PE_PanelButtonCommand:
      return opt.type == QStyleOption::SO_Button;
    default:
      return false;
  }
}

// The elements whose drawing, between its kBorda first and last columns,
// is one column repeated, each pixel from the one under it (vertical
// gradients, straight edges): a box of another width is the same sides
// with that column laid between them. The style's tests check it for every
// width of the forms' boxes.
bool esticaveis(QStyle::PrimitiveElement pe) {
  return pe == QStyle::PE_PanelLineEdit || pe == QStyle::PE_FrameLineEdit || pe == QStyle::PE_PanelButtonCommand ||
         pe == QStyle::PE_Frame;
}

// The image whose pixels the painter sets, and `r` there (`naImagem`), when
// a drawing of `r` can be remembered or copied: a raster painter on a 32-bit
// image of one pixel to the point, moved by whole pixels only, fully
// opaque, `r` inside the image and wholly inside the clip (none of the
// painter's own; the system's, a widget's visible part, in one rectangle).
QImage* imagemSob(QPainter* p, const QRect& r, QRect& naImagem) {
  QPaintEngine* e = p->paintEngine();
  if (!e || e->type() != QPaintEngine::Raster || p->hasClipping() || p->opacity() != 1.0) return nullptr;
  QPaintDevice* d = e->paintDevice();
  if (!d || d->devType() != QInternal::Image || !p->device() || p->device()->devicePixelRatio() != 1) return nullptr;
  auto* img = static_cast<QImage*>(d);
  if ((img->format() != QImage::Format_RGB32 && img->format() != QImage::Format_ARGB32_Premultiplied) ||
      img->devicePixelRatio() != 1)
    return nullptr;
  const QTransform t = p->deviceTransform();
  if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()) ||
      std::abs(t.dx()) > 1e6 || std::abs(t.dy()) > 1e6)
    return nullptr;
  naImagem = r.translated(int(t.dx()), int(t.dy()));
  if (!img->rect().contains(naImagem)) return nullptr;
  const QRegion clip = e->systemClip();
  if (!clip.isEmpty() && std::none_of(clip.begin(), clip.end(), [&](const QRect& c) { return c.contains(naImagem); }))
    return nullptr;
  return img;
}

EstiloEmFaixas::Lembrancas::Chave chaveDe(QStyle::PrimitiveElement pe, const QStyleOption* opt, const QPainter* p,
                                         const QImage& img) {
  EstiloEmFaixas::Lembrancas::Chave c;
  c.elemento = int(pe);
  c.tipo = opt->type;
  c.versao = opt->version;
  c.direcao = int(opt->direction);
  c.retangulo = opt->rect;
  c.grupo = int(opt->palette.currentColorGroup());
  c.estado = unsigned(opt->state.toInt());
  if (const auto* f = qstyleoption_cast<const QStyleOptionFrame*>(opt)) {
    c.linha = f->lineWidth;
    c.linhaMeio = f->midLineWidth;
    c.recursos = int(f->features.toInt());
    c.forma = int(f->frameShape);
  } else if (const auto* b = qstyleoption_cast<const QStyleOptionButton*>(opt)) {
    c.recursos = int(b->features.toInt());
  }
  c.dpi = opt->fontMetrics.fontDpi();  // the check mark's pen follows it
  c.dicas = int(p->renderHints().toInt());
  c.modo = int(p->compositionMode());
  c.direcaoPintor = int(p->layoutDirection());
  c.modoFundo = int(p->backgroundMode());
  c.formato = int(img.format());
  c.origemPincel = p->brushOrigin();
  return c;
}

// `desenha` (the element drawn by the platform style) or, when the same
// element was drawn the same way over the same pixels before, the pixels
// it left then copied; otherwise drawn and remembered.
template <class F>
void desenhaLembrando(EstiloEmFaixas::Lembrancas& l, QStyle::PrimitiveElement pe, const QStyleOption* opt,
                      QPainter* p, F desenha) {
  using L = EstiloEmFaixas::Lembrancas;
  QRect r;
  QImage* img = nullptr;
  if (!l.lembrando && !opt->rect.isEmpty() && qint64(opt->rect.width()) * opt->rect.height() <= L::kPixelsMax &&
      QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
    img = imagemSob(p, opt->rect, r);
  if (!img) {
    desenha();
    return;
  }
  const L::Chave chave = chaveDe(pe, opt, p, *img);
  const int largura = r.width(), altura = r.height();
  const std::size_t bytes = std::size_t(largura) * sizeof(QRgb);
  // The painter sets the image's own pixels (its engine writes them where
  // constScanLine reads them); copying into them is what drawing does.
  const auto linha = [&](int y) {
    return const_cast<QRgb*>(reinterpret_cast<const QRgb*>(img->constScanLine(r.top() + y))) + r.left();
  };
  const auto mesmoPintor = [&](const L::Desenho& d) {
    return d.paleta == opt->palette && d.caneta == p->pen() && d.pincel == p->brush() && d.fundo == p->background();
  };
  for (const L::Desenho& d : l.desenhos) {
    if (!(d.chave == chave) || !mesmoPintor(d)) continue;
    bool iguais = true;
    for (int y = 0; y < altura && iguais; ++y) iguais = std::memcmp(linha(y), d.antes.data() + std::size_t(y) * largura, bytes) == 0;
    if (!iguais) continue;
    for (int y = 0; y < altura; ++y) std::memcpy(linha(y), d.depois.data() + std::size_t(y) * largura, bytes);
    ++l.copias;
    return;
  }
  // The same box of another width over pixels alike in the same way: its
  // sides copied and its middle column laid across.
  const bool esticavel = esticaveis(pe) && largura > 2 * L::kBorda;
  if (esticavel) {
    for (const L::Desenho& d : l.desenhos) {
      if (!d.estica || d.chave.retangulo.topLeft() != chave.retangulo.topLeft() ||
          d.chave.retangulo.height() != chave.retangulo.height())
        continue;
      L::Chave outra = d.chave;
      outra.retangulo = chave.retangulo;
      if (!(outra == chave) || !mesmoPintor(d)) continue;
      const std::size_t borda = L::kBorda * sizeof(QRgb);
      bool iguais = true;
      for (int y = 0; y < altura && iguais; ++y) {
        const QRgb* a = d.antes.data() + std::size_t(y) * d.largura;
        const QRgb* v = linha(y);
        const QRgb meio = a[L::kBorda];
        iguais = std::memcmp(v, a, borda) == 0 && std::memcmp(v + largura - L::kBorda, a + d.largura - L::kBorda, borda) == 0 &&
                 std::all_of(v + L::kBorda, v + largura - L::kBorda, [meio](QRgb c) { return c == meio; });
      }
      if (!iguais) continue;
      for (int y = 0; y < altura; ++y) {
        const QRgb* a = d.depois.data() + std::size_t(y) * d.largura;
        QRgb* v = linha(y);
        std::memcpy(v, a, borda);
        std::fill(v + L::kBorda, v + largura - L::kBorda, a[L::kBorda]);
        std::memcpy(v + largura - L::kBorda, a + d.largura - L::kBorda, borda);
      }
      ++l.copias;
      return;
    }
  }
  L::Desenho novo{chave, opt->palette, p->pen(), p->brush(), p->background(), {}, {}, largura, false};
  const auto guarda = [&](std::vector<QRgb>& pixels) {
    pixels.reserve(std::size_t(largura) * altura);
    for (int y = 0; y < altura; ++y) pixels.insert(pixels.end(), linha(y), linha(y) + largura);
  };
  guarda(novo.antes);
  l.lembrando = true;
  desenha();
  l.lembrando = false;
  guarda(novo.depois);
  if (esticavel) {
    const auto colunasIguais = [&](const std::vector<QRgb>& px) {
      for (int y = 0; y < altura; ++y) {
        const QRgb* a = px.data() + std::size_t(y) * largura;
        if (!std::all_of(a + L::kBorda, a + largura - L::kBorda, [c = a[L::kBorda]](QRgb x) { return x == c; })) return false;
      }
      return true;
    };
    novo.estica = colunasIguais(novo.antes) && colunasIguais(novo.depois);
  }
  if (l.desenhos.size() < L::kDesenhos) {
    l.desenhos.push_back(std::move(novo));
  } else {
    l.desenhos[l.proximo] = std::move(novo);
    l.proximo = (l.proximo + 1) % L::kDesenhos;
  }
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
  if (baseStyle() != baseVista_) {
    baseVista_ = baseStyle();
    lembraSob_ = baseVista_->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
  }
  if (lembraSob_ && opt && p && lembravel(pe, *opt, w))
    desenhaLembrando(*lembrancas_, pe, opt, p, [&] { QProxyStyle::drawPrimitive(pe, opt, p, w); });
  else if (pe != PE_FrameGroupBox || !opt || !p || opt->rect.height() <= kLinhasPorFaixa)
    QProxyStyle::drawPrimitive(pe, opt, p, w);
  else {
    const bool principal =
        QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    Lembrancas::Rascunho proprio;  // off the main thread: memory of its own
    if (molduraPorLinhas(*baseStyle(), opt, p, w, kLinhasPorFaixa, principal ? lembrancas_->rascunho : proprio)) {
      if (principal) ++lembrancas_->molduras;
    } else {
      emFaixas(p, opt->rect, kLinhasPorFaixa, [&] { QProxyStyle::drawPrimitive(pe, opt, p, w); });
    }
  }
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
