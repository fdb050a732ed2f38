#pragma once
// A table's column header that keeps its size hint while its captions, font
// and style stay the same. QHeaderView measures every caption again after any
// column is resized (fitting the columns to their values resizes each) and
// after other changes that leave the captions as they were; the beam window's
// table of spans has fifteen captions of two lines, measured in five rounds
// before its first paint. Captions with their own font, icon or size, and
// headers of more than a hundred sections (whose hint QHeaderView takes from
// the first and last hundred only), are measured by QHeaderView every time.
// Each caption's own size (what fitting a column to its contents asks, and
// what the hint is made of) is kept too, by its text, while the font, style,
// direction, resolution, alignment, elision and sort indicator stay (a
// caption with an alignment of its own is measured every time): fitting the
// columns measures the captions and the hint that follows would measure them
// all again.
#include <QAbstractItemModel>
#include <QFont>
#include <QHeaderView>
#include <QSize>
#include <QString>
#include <map>
#include <QStyle>
#include <vector>

namespace travex {

class Cabecalho : public QHeaderView {
 public:
  using QHeaderView::QHeaderView;

  QSize sizeHint() const override {
    const QAbstractItemModel* m = model();
    const int n = count();
    if (!m || n > 100) return QHeaderView::sizeHint();
    std::vector<QString> textos;
    std::vector<bool> ocultas;
    textos.reserve(std::size_t(n));
    ocultas.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
      if (m->headerData(i, orientation(), Qt::FontRole).isValid() ||
          m->headerData(i, orientation(), Qt::DecorationRole).isValid() ||
          m->headerData(i, orientation(), Qt::SizeHintRole).isValid())
        return QHeaderView::sizeHint();
      textos.push_back(m->headerData(i, orientation(), Qt::DisplayRole).toString());
      ocultas.push_back(isSectionHidden(i));
    }
    const QFont f = font();
    const QStyle* estilo = style();
    const bool indicador = isSortIndicatorShown();
    if (valida_ && textos == textos_ && ocultas == ocultas_ && f == fonte_ && estilo == estilo_ &&
        indicador == indicador_)
      return dica_;
    dica_ = QHeaderView::sizeHint();
    textos_ = std::move(textos);
    ocultas_ = std::move(ocultas);
    fonte_ = f;
    estilo_ = estilo;
    indicador_ = indicador;
    valida_ = true;
    return dica_;
  }

 protected:
  QSize sectionSizeFromContents(int i) const override {
    const QAbstractItemModel* m = model();
    if (!m || m->headerData(i, orientation(), Qt::FontRole).isValid() ||
        m->headerData(i, orientation(), Qt::DecorationRole).isValid() ||
        m->headerData(i, orientation(), Qt::SizeHintRole).isValid() ||
        m->headerData(i, orientation(), Qt::TextAlignmentRole).isValid())
      return QHeaderView::sectionSizeFromContents(i);
    ensurePolished();
    const ChaveMedida chave{font(),
                            style(),
                            layoutDirection(),
                            logicalDpiX(),
                            logicalDpiY(),
                            isSortIndicatorShown(),
                            sortIndicatorSection(),
                            sortIndicatorOrder(),
                            defaultAlignment(),
                            textElideMode()};
    if (!(chave == chaveMedidas_)) {
      medidas_.clear();
      chaveMedidas_ = chave;
    }
    const QString texto = m->headerData(i, orientation(), Qt::DisplayRole).toString();
    const auto it = medidas_.find(texto);
    if (it != medidas_.end()) return it->second;
    const QSize s = QHeaderView::sectionSizeFromContents(i);
    medidas_.emplace(texto, s);
    return s;
  }

 private:
  struct ChaveMedida {
    QFont fonte;
    const QStyle* estilo = nullptr;
    Qt::LayoutDirection direcao = Qt::LeftToRight;
    int dpiX = 0;
    int dpiY = 0;
    bool indicador = false;
    int secaoIndicador = -1;
    Qt::SortOrder ordem = Qt::AscendingOrder;
    Qt::Alignment alinhamento;
    Qt::TextElideMode elisao = Qt::ElideRight;
    bool operator==(const ChaveMedida&) const = default;
  };
  mutable ChaveMedida chaveMedidas_;
  mutable std::map<QString, QSize> medidas_;

  mutable bool valida_ = false;
  mutable QSize dica_;
  mutable std::vector<QString> textos_;
  mutable std::vector<bool> ocultas_;
  mutable QFont fonte_;
  mutable const QStyle* estilo_ = nullptr;
  mutable bool indicador_ = false;
};

}  // namespace travex
