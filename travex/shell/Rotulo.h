#pragma once
// A label of one line of plain text that measures its text once for its size
// hints. QLabel measures its text three times for them (at its preferred
// width, at the widest and at none; the three only differ when the text
// wraps), and the beam window lays out about a hundred labels before its
// first paint. Wrapped, rich, selectable or mnemonic text, and a label
// without text, are measured by QLabel itself.
// A wrapped plain text keeps its height at the last few widths asked: the
// window's layout asks the problems line for its height at the same two
// widths several times before the first paint, and QLabel lays the text out
// at each.
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QMargins>
#include <QSize>
#include <QString>
#include <QStyle>
#include <QTextDocument>
#include <utility>
#include <vector>

namespace travex {

class Rotulo : public QLabel {
 public:
  using QLabel::QLabel;

  QSize sizeHint() const override {
    if (medeUmaVez()) return medida_;
    return QLabel::sizeHint();
  }

  QSize minimumSizeHint() const override {
    if (medeUmaVez()) return medida_;
    return QLabel::minimumSizeHint();
  }

  int heightForWidth(int w) const override {
    if (!chaveDaAltura()) return QLabel::heightForWidth(w);
    for (const auto& [largura, altura] : alturas_)
      if (largura == w) return altura;
    const int h = QLabel::heightForWidth(w);
    if (alturas_.size() >= 4) alturas_.erase(alturas_.begin());
    alturas_.emplace_back(w, h);
    return h;
  }

 private:
  // What QLabel's height of a plain text at a width is made of. False (and
  // nothing kept) for a text QLabel lays out otherwise: rich, selectable,
  // editable, with a mnemonic, or empty.
  struct ChaveAltura {
    QString texto;
    QFont fonte;
    Qt::Alignment alinha;
    QMargins margens;
    int moldura = 0;
    int recuo = 0;
    int margem = 0;
    bool quebra = false;
    Qt::LayoutDirection direcao = Qt::LeftToRight;
    const QStyle* estilo = nullptr;
    bool operator==(const ChaveAltura&) const = default;
  };

  bool chaveDaAltura() const {
    ensurePolished();
    const QString t = text();
    const bool simples = !t.isEmpty() && !t.contains(u'&') &&
                         (textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(t))) &&
                         !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                                                     Qt::TextEditable)) &&
                         !hasFocus();
    if (!simples) {
      alturas_.clear();
      return false;
    }
    ChaveAltura c{t,           font(), alignment(), contentsMargins(), frameWidth(), indent(), margin(), wordWrap(),
                  layoutDirection(), style()};
    if (!(c == chaveAltura_)) {
      alturas_.clear();
      chaveAltura_ = std::move(c);
    }
    return true;
  }

  mutable ChaveAltura chaveAltura_;
  mutable std::vector<std::pair<int, int>> alturas_;

  // QLabel's size of its text at its preferred width: the text's bounding box
  // in one line, its margin and indent (a framed label without an indent is
  // indented by an "x"), its contents margins, at least its minimum size.
  bool medeUmaVez() const {
    ensurePolished();
    const QString t = text();
    const QFont f = font();
    const Qt::Alignment alinha = alignment();
    const QMargins cm = contentsMargins();
    const QSize minimo = minimumSize();
    const int moldura = frameWidth();
    const int recuo = indent();
    const int margem = margin();
    const QStyle* estilo = style();
    if (valida_ && t == texto_ && f == fonte_ && alinha == alinha_ && cm == margens_ && minimo == minimo_ &&
        moldura == moldura_ && recuo == recuo_ && margem == margem_ && estilo == estilo_)
      return true;
    valida_ = false;
    const bool simples = !t.isEmpty() && !wordWrap() && !t.contains(u'&') &&
                         (textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(t))) &&
                         !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                                                     Qt::TextEditable)) &&
                         !hasFocus();
    if (!simples) return false;

    const QFontMetrics fm(f);
    const int a = int(QStyle::visualAlignment(t.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, alinha));
    int hextra = 2 * margem;
    int vextra = hextra;
    int m = recuo;
    if (m < 0 && moldura) m = fm.horizontalAdvance(u'x') - margem * 2;
    if (m > 0) {
      if ((a & Qt::AlignLeft) || (a & Qt::AlignRight)) hextra += m;
      if ((a & Qt::AlignTop) || (a & Qt::AlignBottom)) vextra += m;
    }
    const int flags = a & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    int w = minimumWidth() > 0 ? minimumWidth() : 2000;
    w -= hextra + cm.left() + cm.right();
    const QRect br = fm.boundingRect(0, 0, w, 2000, flags, t);
    medida_ = (QSize(br.width() + hextra, br.height() + vextra) + QSize(cm.left() + cm.right(), cm.top() + cm.bottom()))
                  .expandedTo(minimo);
    texto_ = t;
    fonte_ = f;
    alinha_ = alinha;
    margens_ = cm;
    minimo_ = minimo;
    moldura_ = moldura;
    recuo_ = recuo;
    margem_ = margem;
    estilo_ = estilo;
    valida_ = true;
    return true;
  }

  mutable bool valida_ = false;
  mutable QSize medida_;
  mutable QString texto_;
  mutable QFont fonte_;
  mutable Qt::Alignment alinha_;
  mutable QMargins margens_;
  mutable QSize minimo_;
  mutable int moldura_ = 0;
  mutable int recuo_ = 0;
  mutable int margem_ = 0;
  mutable const QStyle* estilo_ = nullptr;
};

}  // namespace travex
