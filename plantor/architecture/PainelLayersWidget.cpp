/*
 * Builds the layer panel and the DXF panel as Qt widgets, painting the bulb, padlock and arrow
 * pictures in code. In the layer panel a click first calls the matching method of logica, which
 * changes the layer table or the page, and espelha then copies the resulting rows to the widgets.
 * No layer state is kept in the widgets themselves, so a handler that skipped espelha would leave
 * the old picture on screen. The DXF panel has no handlers: its boxes are read when opcoes is
 * called and its counts change only through mostraContagens.
 */
#include "plantor/architecture/PainelLayersWidget.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>

#include "platform/dialogs.h"
#include "shared/encoding.h"

namespace vz::plantor {

namespace {

QPixmap lampada(bool acesa) {
  QPixmap pm(20, 20);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(acesa ? QColor(255, 220, 40) : QColor(150, 150, 150));
  p.drawEllipse(QRectF(4, 1, 12, 12));
  p.setBrush(QColor(90, 90, 90));
  p.drawRect(QRectF(7, 13, 6, 5));
  return pm;
}

// The shackle is drawn before the body. Closed, it spans x 5..15, centred over the body at 3..17;
// open, it spans 9..19 and sticks out past the body's right edge.
QPixmap cadeado(bool fechado) {
  QPixmap pm(20, 20);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(Qt::NoBrush);
  // Qt takes arc angles in sixteenths of a degree, so 180 * 16 is the upper half circle.
  p.drawArc(QRectF(fechado ? 5 : 9, 2, 10, 12), 0, 180 * 16);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(fechado ? QColor(200, 60, 40) : QColor(90, 170, 90));
  p.drawRect(QRectF(3, 9, 14, 9));
  return pm;
}

QPixmap seta(int tipo) {  // 0 up, 1 down, 2 middle piece
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 60, 60));
  if (tipo == 2) {
    p.drawRect(QRectF(6, 0, 4, 16));
  } else {
    QPainterPath t;
    // Qt's y grows downwards: the up arrow has its base at 12 and its tip at 3, the down arrow its
    // base at 4 and its tip at 13.
    const double y0 = tipo == 0 ? 12 : 4, y1 = tipo == 0 ? 3 : 13;
    t.moveTo(2, y0);
    t.lineTo(14, y0);
    t.lineTo(8, y1);
    t.closeSubpath();
    p.drawPath(t);
  }
  return pm;
}

platform::ImageButton* botao(const char* nome, QWidget* pai, const QPixmap& pm) {
  auto* b = platform::make<platform::ImageButton>(nome, pai, QString::fromLatin1(nome));
  b->setPicture(pm);
  return b;
}

}  // namespace

// Creates both pictures of each bulb and padlock up front; later clicks only switch which one is
// visible.
PainelLayersWidget::PainelLayersWidget(PlantorState& st, QWidget* parent) : QFrame(parent), logica(st) {
  setObjectName("PainelLayers");
  auto* g = new QGridLayout(this);
  g->setContentsMargins(4, 4, 4, 4);
  g->setSpacing(2);
  for (int k = 0; k < 5; ++k) {
    const std::string n = std::to_string(k);
    nomes[k] = platform::make<QLineEdit>(("Edit" + std::to_string(8 + k)).c_str(), this);
    nomes[k]->setReadOnly(true);
    acesa[k] = botao(("Image" + std::to_string(19 + k)).c_str(), this, lampada(true));
    apagada[k] = botao(("Image" + std::to_string(24 + k)).c_str(), this, lampada(false));
    aberto[k] = botao(("Image" + std::to_string(43 + k)).c_str(), this, cadeado(false));
    // These names count down, Image52 for the first row to Image48 for the fifth, while the open
    // padlocks count up from Image43.
    fechado[k] = botao(("Image" + std::to_string(52 - k)).c_str(), this, cadeado(true));
    g->addWidget(nomes[k], k, 0);
    // The lit and unlit bulbs share one grid cell, as do the two padlocks in the next column. This
    // works because espelha shows at most one of each pair.
    g->addWidget(acesa[k], k, 1);
    g->addWidget(apagada[k], k, 1);
    g->addWidget(aberto[k], k, 2);
    g->addWidget(fechado[k], k, 2);
    // The logic counts rows from 1. The lambdas capture this number by value, as k changes and is
    // gone by the time of a click.
    const int linha = k + 1;
    // The picture shows the present state and a click reverses it, so the lit bulb hides the layer
    // and the open padlock locks it.
    connect(acesa[k], &platform::ImageButton::clicked, this, [this, linha] { logica.ApagaLayer(linha); espelha(); });
    connect(apagada[k], &platform::ImageButton::clicked, this, [this, linha] { logica.AcendeLayer(linha); espelha(); });
    connect(aberto[k], &platform::ImageButton::clicked, this, [this, linha] { logica.TravaLayer(linha); espelha(); });
    connect(fechado[k], &platform::ImageButton::clicked, this, [this, linha] { logica.DestravaLayer(linha); espelha(); });
  }
  // The arrow bar beside the rows: up (Image33), three middle pieces, down (Image29).
  setas[0] = botao("Image33", this, seta(0));
  setas[1] = botao("Image30", this, seta(2));
  setas[2] = botao("Image31", this, seta(2));
  setas[3] = botao("Image32", this, seta(2));
  setas[4] = botao("Image29", this, seta(1));
  // The arrow bar has one piece beside each of the five layer rows, which lets espelha handle rows
  // and bar in a single loop.
  for (int k = 0; k < 5; ++k) g->addWidget(setas[k], k, 3);
  connect(setas[0], &platform::ImageButton::clicked, this, [this] { logica.Image33Click(); espelha(); });
  connect(setas[4], &platform::ImageButton::clicked, this, [this] { logica.Image29Click(); espelha(); });

  auto* todos = platform::make<QLabel>("Label13", this, QString::fromUtf8("Todos"));
  g->addWidget(todos, 5, 0);
  auto* b55 = botao("Image55", this, lampada(true));
  auto* b56 = botao("Image56", this, lampada(false));
  auto* b53 = botao("Image53", this, cadeado(false));
  auto* b54 = botao("Image54", this, cadeado(true));
  auto* todosBotoes = new QHBoxLayout;
  for (auto* b : {b55, b56, b53, b54}) todosBotoes->addWidget(b);
  g->addLayout(todosBotoes, 5, 1, 1, 3);
  connect(b55, &platform::ImageButton::clicked, this, [this] { logica.Image55Click(); espelha(); });
  connect(b56, &platform::ImageButton::clicked, this, [this] { logica.Image56Click(); espelha(); });
  connect(b53, &platform::ImageButton::clicked, this, [this] { logica.Image53Click(); espelha(); });
  connect(b54, &platform::ImageButton::clicked, this, [this] { logica.Image54Click(); espelha(); });
  // logica still holds its default rows here, so the names, bulbs, padlocks and arrows start
  // hidden until Abre or a click fills them.
  espelha();
}

void PainelLayersWidget::Abre() {
  logica.Abre();
  espelha();
}

void PainelLayersWidget::espelha() {
  for (int k = 0; k < 5; ++k) {
    const auto& l = logica.linhas[std::size_t(k)];
    // The name is converted from Windows-1252 first because QString::fromStdString expects UTF-8;
    // accented letters would otherwise be garbled.
    nomes[k]->setText(l.visivel ? QString::fromStdString(cp1252ToUtf8(l.nome)) : QString());
    nomes[k]->setVisible(l.visivel);
    acesa[k]->setVisible(l.visivel && l.lampadaAcesa);
    apagada[k]->setVisible(l.visivel && !l.lampadaAcesa);
    fechado[k]->setVisible(l.visivel && l.cadeadoFechado);
    aberto[k]->setVisible(l.visivel && !l.cadeadoFechado);
    // The arrow bar is shown or hidden as a whole; k merely walks its five pieces.
    setas[k]->setVisible(logica.setas);
  }
}

PainelDxfWidget::PainelDxfWidget(QWidget* parent) : QFrame(parent) {
  setObjectName("Panel22");
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QString::fromUtf8("Lendo extraindo e Convertendo Arquivo .DXF"), this), 0, 0, 1, 3);
  g->addWidget(new QLabel(QString::fromUtf8("Elimina"), this), 1, 2);
  const char* rotulos[6] = {"Número de Linhas", "LINHAS DO DXF", "CÍRCULOS DO DXF", "ARCOS DO DXF",
                            "POLILINHAS DO DXF", "TEXTOS DO DXF"};
  // Row 0 holds the count of file lines and has no box, so the box of row k is elimina[k - 1]: row
  // 1 gets CheckBox4 and row 5 CheckBox8.
  for (int k = 0; k < 6; ++k) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulos[k]), this), 2 + k, 0);
    contagens[k] = platform::make<QLineEdit>(("Edit" + std::to_string(46 + k)).c_str(), this);
    contagens[k]->setReadOnly(true);
    g->addWidget(contagens[k], 2 + k, 1);
    if (k > 0) {
      elimina[k - 1] = platform::make<QCheckBox>(("CheckBox" + std::to_string(3 + k)).c_str(), this);
      g->addWidget(elimina[k - 1], 2 + k, 2);
    }
  }
}

// The indices follow the order of the labels in the constructor; reordering those rows means
// changing this mapping and the one in mostraContagens.
OpcoesImportacao PainelDxfWidget::opcoes() const {
  OpcoesImportacao o;
  o.eliminaLinhas = elimina[0]->isChecked();
  o.eliminaCirculos = elimina[1]->isChecked();
  o.eliminaArcos = elimina[2]->isChecked();
  o.eliminaPolilinhas = elimina[3]->isChecked();
  o.eliminaTextos = elimina[4]->isChecked();
  return o;
}

void PainelDxfWidget::mostraContagens(const ResumoImportacao& r, const PlantorState& st) {
  // Only the first count comes from the import summary; the other five are read from the state, so
  // the import must have filled it before this call.
  const int32_t v[6] = {r.linhasLidas,          st.NumeroDeLinhasDXF,    st.NumeroDeCirculosDXF,
                        st.NumeroDeArcosDXF,    st.NumeroDePolilinesDXF, st.NumeroDeTextosDXF};
  for (int k = 0; k < 6; ++k) contagens[k]->setText(QString::number(v[k]));
}

std::optional<std::filesystem::path> EscolheArquivoDxf(QWidget* parent, const std::filesystem::path& pasta) {
  return platform::openFileDialog(parent, QString::fromUtf8("Arquivo DXF"), QString::fromStdString(pasta.string()),
                                  QString::fromUtf8("Arquivos Dxf (*.dxf *.DXF *.Dxf)"));
}

}  // namespace vz::plantor
