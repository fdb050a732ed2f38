// The plan editor window's beam entry: the beam panel Panel12 and its
// buttons, the beam point pick and the two construction-line picks plugged
// into the canvas dispatcher, the right-button "Cria A Viga", the sketch of
// the beam being entered. The rules live in GeometriaViga and ComandosViga.
#include <QApplication>
#include <cmath>

#include "platform/qtcanvas.h"
#include "platform/timers.h"
#include "plantor/elements/Panel12.h"
#include "plantor/shell/TForm2014a.h"
#include "shared/encoding.h"
#include "shared/numbers.h"
#include "shared/palette.h"

namespace plantor {

using vz::platform::ImageButton;
using vz::plantor::Seguimento;

namespace {

inline constexpr const char* kTituloDados = " Crítica da entrada de dados ";
// Where the beam panel opens, beside the left toolbar.
inline constexpr int kXPainelViga = 80, kYPainelViga = 44;

}  // namespace

void TForm2014a::ligaImagensViga() {
  // The toolbar's beam images: each stands for the current setting and, when
  // clicked, hides itself and shows its partner. A column point as the span
  // reference (Image71) or a point (Image74); a centre line that keeps one
  // direction (Image72) or changes it (Image73); Image75 is "Direção da Viga"
  // (the beam panel's Button52, built then if it is not yet).
  auto troca = [](ImageButton* some, ImageButton* mostra) {
    if (some) some->setVisible(false);
    if (mostra) mostra->setVisible(true);
  };
  connect(Image74, &ImageButton::clicked, this, [this, troca] {
    estado.ptreferencia = 1;
    troca(Image74, Image71);
    if (estado.vigareta == 0) {
      estado.vigareta = 1;
      troca(Image73, Image72);
    }
  });
  connect(Image71, &ImageButton::clicked, this, [this, troca] {
    estado.ptreferencia = 0;
    troca(Image71, Image74);
  });
  connect(Image73, &ImageButton::clicked, this, [this, troca] {
    estado.vigareta = 1;
    troca(Image73, Image72);
  });
  connect(Image72, &ImageButton::clicked, this, [this, troca] {
    estado.vigareta = 0;
    troca(Image72, Image73);
  });
  connect(Image75, &ImageButton::clicked, this, [this] { painelViga->Button52->click(); });
}

void TForm2014a::montaControlesVigas() {
  connect(Image61, &ImageButton::clicked, this, &TForm2014a::Image61Click);
  // The beam-entry images of the view panel: ligaImagensViga, when they are built.

  // "Ajusta balanco < 10 cm", run by the slab panel when it opens.
  Button141 = [this] {
    if (vz::plantor::AjustaBalancos(estado)) marcaAlterado(true);
  };

  using vz::plantor::PassoClique;
  passosClique[PassoClique::PontoViga] = [this](double x, double y) { return pickPontoViga(x, y); };
  passosClique[PassoClique::LinhaConstrucaoViga] = [this](double xp, double yp) {
    marcaCheckBoxponto(true);
    int32_t i = 0;
    if (!vz::plantor::ProcuraPontoDxf(estado, xp, yp, vz::plantor::Tipos({0, 1, 4, 6, 7, 9, 11}), i)) {
      mostraMensagem(kTituloDados, vz::plantor::kCriticaPontoNaoEncontrado);
      return Seguimento::Termina;
    }
    const vz::plantor::TPontoDxf q = estado.DXFponto[i];
    marcaPonto(q.x, q.y, estado.cordxf);
    if (pontoaux2_ == 0) {
      pontoaux2_ = i;
      return Seguimento::Termina;
    }
    const vz::plantor::TPontoDxf a = estado.DXFponto[pontoaux2_];
    linhaDeConstrucao(q.x, q.y, a.x, a.y, false);
    return Seguimento::Termina;
  };
  passosClique[PassoClique::DirecaoViga] = [this](double xp, double yp) {
    marcaCheckBoxponto(true);
    int32_t c = 0, k = 0;
    if (!vz::plantor::ProcuraPontoPilar(estado, xp, yp, c, k) || c == 0) {
      mostraMensagem(kTituloDados, vz::plantor::kCriticaPontoNaoEncontrado);
      return Seguimento::Termina;
    }
    dire1_ = {estado.DXFpilar[c].xcontorno[k], estado.DXFpilar[c].ycontorno[k]};
    marcaPonto(dire1_.x(), dire1_.y(), estado.corpilar);
    // The first point is kept by a flag, not by x: a column corner may lie at x = 0.
    if (!temDire2_) {
      dire2_ = dire1_;
      temDire2_ = true;
      return Seguimento::Termina;
    }
    temDire2_ = false;
    linhaDeConstrucao(dire1_.x(), dire1_.y(), dire2_.x(), dire2_.y(), true);
    return Seguimento::Termina;
  };
}

void TForm2014a::ligaPainelViga() {
  vz::plantor::Panel12* p = painelViga.seFeito();
  connect(p->Button42, &QPushButton::clicked, this, &TForm2014a::Button42Click);
  connect(p->Button41, &QPushButton::clicked, this, &TForm2014a::Button41Click);
  connect(p->Button53, &QPushButton::clicked, this, &TForm2014a::Button53Click);
  connect(p->Button51, &QPushButton::clicked, this, &TForm2014a::Button51Click);
  connect(p->Button50, &QPushButton::clicked, this, &TForm2014a::Button51Click);
  connect(p->Image67, &ImageButton::clicked, this, [this] { setaPainelViga(1); });
  connect(p->Image68, &ImageButton::clicked, this, [this] { setaPainelViga(2); });
  connect(p->Image69, &ImageButton::clicked, this, [this] { setaPainelViga(3); });
  connect(p->Image70, &ImageButton::clicked, this, [this] { setaPainelViga(4); });
  connect(p->Button142, &QPushButton::clicked, this, &TForm2014a::Button142Click);
  // "Retirar": the removal pick, armed by the removal panel's routine.
  connect(p->Button43, &QPushButton::clicked, this, [this] { armaRetiradaViga(); });
  connect(p->Button39, &QPushButton::clicked, this, &TForm2014a::Button39Click);
  connect(p->Button40, &QPushButton::clicked, this, &TForm2014a::Button40Click);
  connect(p->Button35, &QPushButton::clicked, this, [this] { passoMaterialClick(true, +1); });
  connect(p->Button36, &QPushButton::clicked, this, [this] { passoMaterialClick(true, -1); });
  connect(p->Button37, &QPushButton::clicked, this, [this] { passoMaterialClick(false, +1); });
  connect(p->Button38, &QPushButton::clicked, this, [this] { passoMaterialClick(false, -1); });
  // A new reference line drops the temporary line laid along the old one.
  for (auto* t : {p->tviga1, p->tviga2, p->tviga3})
    connect(t, &ImageButton::clicked, this, [this] {
      if (estado.temlinhaaux > 0) {
        estado.numerolinhasaux = std::max(0, estado.numerolinhasaux - 1 - estado.nrlinhaparde);
        estado.temlinhaaux = 0;
        estado.tipolaux = 0;
        Image3Click();
      }
    });
  // Snap target: shown on the plan, and the panel out of the way while a beam is entered.
  for (auto* b : {p->ptpilar, p->ptparede, p->ptarcos})
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
      if (!on) return;
      estado.ptpilar = painelViga->ptpilar->isChecked();
      estado.ptparede = painelViga->ptparede->isChecked();
      estado.ptarcos = painelViga->ptarcos->isChecked();
      marcaCheckBoxponto(true);
      if (Panel11.seFeito()) Panel11->setVisible(false);
      if (estado.incluirviga == 1 && estado.nuptauxvg > 0) Panel12->setVisible(false);
    });
  connect(p->paredeauxiliar, &QPushButton::clicked, this, [this] {
    if (estado.nuptauxvg == 0) {
      mostraMensagem(kTituloDados, " Não há viga sendo informada.");
      return;
    }
    pontos.pontodxf1 = pontos.pontodxf2 = 0;
    pontoaux1_ = pontoaux2_ = 0;
    crialinhauxiliar = 1;
    Edit1->setText(QString::fromUtf8("Selecione dois pontos do mesmo lado da barra, Observe vinculação da Viga."));
  });
  connect(p->Button52, &QPushButton::clicked, this, [this] {
    if (estado.nuptauxvg > 0 || estado.nupisel > 0) {
      mostraMensagem(kTituloDados, " Há uma Viga sendo incluida.");
      return;
    }
    pontoaux1_ = pontoaux2_ = 0;
    dire1_ = dire2_ = {0, 0};
    temDire2_ = false;
    crialinhauxiliar = 2;
    Edit1->setText(QString::fromUtf8("Selecione dois pontos em pilares para dar a direção da Viga."));
  });
}

void TForm2014a::linhaDeConstrucao(double ax, double ay, double bx, double by, bool direcao) {
  vz::plantor::TLinhaAuxiliar l;
  if (std::fabs(ax - bx) < 0.006) l = {ax, 0, ax, estado.Limitey};
  else if (std::fabs(ay - by) < 0.006) l = {0, ay, estado.Limitex, ay};
  else
    l = {0, (bx * ay - ax * by) / (bx - ax), estado.Limitex, (bx * ay - ax * by + (by - ay) * estado.Limitex) / (bx - ax)};
  aux.linhaatual = estado.numerolinhasaux;
  const int32_t n = estado.AcrescentaLinhaAuxiliar(l);
  if (!n) return;
  if (direcao) estado.temlinhaaux = n;
  auto c = contextoAuxiliar();
  vz::plantor::GeraPontosIntersecao(estado, aux, pontos, c);
  if (estado.nuptauxvg > 0) estado.nrlinhaparde += 1;
  Image3Click();
}

vz::plantor::OpcoesCroqui TForm2014a::opcoesCroqui() const {
  return {painelViga->referencia(), painelViga->vigaconcretoaparente->isChecked()};
}

void TForm2014a::desenhaVigaEntrada(vz::Canvas& tela) {
  vz::plantor::DesenhaVigaEntrada(estado, opcoesCroqui(), tela, [this] { linhaGuiaNova_ = true; });
}

void TForm2014a::Image61Click() {
  vz::plantor::Panel12* p = painelViga;
  p->Button142->setVisible(false);
  p->vigafalsa->setVisible(true);
  if (estado.LeuDxf == 0) return;
  const auto& cab = estado.Cabecalho;
  if (estado.PisoAtivo == cab.NumeroDePisos) return mostraMensagem(kTituloDados, " No Piso Fundação não tem Vigas");
  if (estado.desenhoescalonado == 0) return mostraMensagem(kTituloDados, " Arquitetuna ainda não foi escalonada");
  if (estado.PontoBaseInformado == 0) return mostraMensagem(kTituloDados, " Ponto Base não informado");
  if (estado.NumeroDePilaresDxf == 0) return mostraMensagem(kTituloDados, " Primeiro lance os Pilares");
  p->secaoMudou();
  if (Panel18) Panel18->setVisible(false);
  st.NumeroTIJOLOS = st.padroes.PadParede;
  st.NumeroAPLICAS = st.padroes.PadReboco;
  Edit24->setText(vz::fromCp1252(TIJOLOS.nome(st.NumeroTIJOLOS)));
  Edit26->setText(vz::fromCp1252(APLICAS.nome(st.NumeroAPLICAS)));
  p->mostraReferencia(vz::plantor::kFace1);
  crialinhauxiliar = 0;
  PosicaoDadosViga = 0;
  salvaviga = 0;
  for (auto* i : {Image71.get(), Image72.get(), Image75.get()}) if (i) i->setVisible(true);
  for (auto* i : {Image73.get(), Image74.get()}) if (i) i->setVisible(false);
  LimpaComandosClick();
  estado.manipulaviga = 1;
  marcaCheckBoxponto(true);
  p->modoCompleto();
  p->move(kXPainelViga, kYPainelViga);
  p->setVisible(true);
  p->raise();
  Edit1->setText(QString::fromUtf8("Incluir , Alterar, Apagar Vigas."));
  estado.vigareta = 1;
  estado.ptreferencia = 1;
  Image3Click();
  estado.PeDireitoCentimetros = float(int32_t(estado.Cabecalho.PeDireito[std::size_t(estado.PisoAtivo)] * 100));
  Edit28->setText(QString::number(int(estado.PeDireitoCentimetros)));
  estado.AchouAViga = estado.AchouAViga1 = estado.AchouAViga2 = estado.AchouAViga3 = estado.AchouAViga4 =
      estado.AchouAViga5 = 0;
}

void TForm2014a::Button42Click() {
  painelViga->Button142->setVisible(false);
  estado.incluirviga = 1;
  estado.manipulaviga = 1;
  retirarviga = alterarviga = 0;
  crialinhauxiliar = 0;
  salvaviga = 0;
  AlterouViga = 1;
  painelViga->alteracao->setVisible(false);
  painelViga->Edit52->setText("0");
  if (Panel15.seFeito()) Panel15->setVisible(false);
  estado.AchouAViga = 0;
  vz::plantor::LimpaEntradaViga(estado);
  pontos.pontodxf1 = pontos.pontodxf2 = 0;
  painelViga->Button52->setVisible(false);
  if (Panel11.seFeito()) Panel11->setVisible(false);
  Edit1->setText(QString::fromUtf8("Selecione a parede onde inicia a viga."));
  Panel12->setVisible(false);
}

void TForm2014a::posicionaPainelViga(QPoint junto) {
  vz::plantor::Panel12* p = painelViga;
  const int32_t larg = Image1->width(), alt = Image1->height();
  QPoint pos = p->pos() - Image1->pos();
  switch (PosicaoDadosViga) {
    case 0: pos = junto; break;
    case 1: pos.setY(1); break;
    case 2: pos.setY(alt - 200); break;
    case 3: pos.setX(65); break;
    case 4: pos.setX(larg - 200); break;
  }
  // Always whole on the canvas: at the bottom or right edge the panel's own
  // size decides, not a fixed 200 pixels.
  pos.setX(std::clamp(pos.x(), 0, std::max(0, larg - p->width())));
  pos.setY(std::clamp(pos.y(), 0, std::max(0, alt - p->height())));
  p->move(noCanvas(pos.x(), pos.y()));
  p->setVisible(true);
  p->raise();
}

void TForm2014a::placePanel12() {
  painelViga->modoCompacto();
  const int32_t n = estado.nuptauxvg;
  // Beside the last point picked.
  posicionaPainelViga({int32_t(estado.vista.Xuniv(estado.ptsvgX[std::size_t(n)])) + 50,
                       int32_t(estado.vista.Yuniv(estado.ptsvgY[std::size_t(n)])) + 50});
}

void TForm2014a::setaPainelViga(int32_t posicao) {
  PosicaoDadosViga = posicao;
  posicionaPainelViga({});
  // The plan with the picked points' marks.
  Image3Click();
}

Seguimento TForm2014a::pickPontoViga(double xp, double yp) {
  const auto secao = vz::plantor::LeSecaoViga(estado, painelViga->campos(st.NumeroTIJOLOS, st.NumeroAPLICAS));
  if (!secao) return Seguimento::Termina;
  vz::plantor::PontoVigaPedido p;
  p.alvo = painelViga->alvo();
  p.xp = xp;
  p.yp = yp;
  p.secao = *secao;
  // The first point of a beam: the tables as they are before the entry
  // touches them (the points fill the pending bars), for "Desfaz. Vg".
  if (estado.nuptauxvg == 0) {
    desfazCandidato_ = std::make_unique<vz::plantor::DesfazViga>();
    desfazCandidato_->antesDaViga(estado);
  }
  const auto r = vz::plantor::PontoViga(estado, p);
  if (r.r == vz::plantor::ResultadoPonto::NaoEncontrado) {
    mostraMensagem(kTituloDados, vz::plantor::kCriticaPontoNaoEncontrado);
    return Seguimento::Termina;
  }
  if (r.r == vz::plantor::ResultadoPonto::Recusado) {
    if (!r.aviso.empty()) Edit1->setText(QString::fromStdString(r.aviso));
    return Seguimento::Termina;
  }
  // An arc point is taken one at a time.
  if (p.alvo == vz::plantor::AlvoPontoViga::Arco) painelViga->escolheAlvo(vz::plantor::AlvoPontoViga::Parede);
  for (QLineEdit* e : {painelViga->Edit20, painelViga->Edit21, painelViga->Edit22, painelViga->Edit23,
                       painelViga->Edit25, painelViga->Edit28})
    if (e->text().trimmed().isEmpty()) e->setText("0");
  placePanel12();
  painelViga->Button41->setVisible(true);
  Edit1->setText(QString::fromUtf8("Informe o restante da viga "));
  linhaGuiaNova_ = false;
  Image3Click();  // the plan, the marks of the picked points and the sketch
  if (linhaGuiaNova_) {
    // The temporary line along the beam: its crossings with the drawing become snap points.
    linhaGuiaNova_ = false;
    aux.linhaatual = estado.temlinhaaux - 1;
    auto c = contextoAuxiliar();
    int32_t nenhum = 0;
    c.crialinhauxiliar = &nenhum;
    vz::plantor::GeraPontosIntersecao(estado, aux, pontos, c);
    Image3Click();
  }
  return Seguimento::Termina;
}

void TForm2014a::Button41Click() {
  salvaviga = 1;
  AlterouViga = 1;
  vz::plantor::PedidoCriaViga p;
  p.referencia = painelViga->referencia();
  p.tiposecao = painelViga->tiposecao();
  p.vigafalsa = painelViga->vigafalsa->isChecked();
  // The tables before the entry and after the beam, for "Desfaz. Vg"; a
  // refused creation keeps the undo of the beam before.
  if (!desfazCandidato_) {
    desfazCandidato_ = std::make_unique<vz::plantor::DesfazViga>();
    desfazCandidato_->antesDaViga(estado);
  }
  const auto r = vz::plantor::CriaViga(estado, p);
  salvaviga = 0;
  if (r.viga == 0) return;  // the critique is shown; the points stay
  desfazCandidato_->depoisDaViga(estado);
  desfazViga_ = std::move(desfazCandidato_);
  marcaAlterado(true);
  if (p.vigafalsa) painelViga->vigafalsa->setChecked(false);
  vz::platform::processPendingMessages();
  painelViga->escolheAlvo(vz::plantor::AlvoPontoViga::Parede);
  Button42Click();
  painelViga->modoCompacto();
  painelViga->Button41->setVisible(true);
  painelViga->Button143->setVisible(desfazViga_->disponivel());
  painelViga->mostraReferencia(vz::plantor::kFace1);
  posicionaPainelViga({65, std::min(500, Image1->height() - painelViga->height())});
  Edit1->setText(QString::fromUtf8("Informe a próxima viga "));
  painelViga->mostraReferencia(vz::plantor::kFace1);
  Image3Click();
}

void TForm2014a::Button53Click() {
  if (vz::plantor::DesfazPontoViga(estado, painelViga->alvo())) Image3Click();
}

void TForm2014a::Button51Click() {
  estado.retornou = -1;
  Panel12->setVisible(false);
  marcaCheckBoxponto(false);
  painelViga->Button52->setVisible(true);
  Edit1->clear();
  for (auto* i : {Image71.seFeito(), Image72.seFeito(), Image73.seFeito(), Image74.seFeito(), Image75.seFeito()})
    if (i) i->setVisible(false);
  if (estado.temlinhaaux > 0) {
    estado.numerolinhasaux = std::max(0, estado.numerolinhasaux - 1 - estado.nrlinhaparde);
    estado.temlinhaaux = 0;
  }
  LimpaComandosClick();
  estado.manipulaviga = 0;
  crialinhauxiliar = 0;
  vz::plantor::LimpaEntradaViga(estado);
  painelViga->secaoretangular->setChecked(true);
  Image3Click();
}

void TForm2014a::Button142Click() {
  if (!vz::plantor::ExportaContornoViga(estado, estado.AchouAViga)) return;
  vz::platform::processPendingMessages();
  Edit1->setText(QString::fromUtf8("Gerado Dxf da Viga"));
  marcaAlterado(true);
  Image3Click();
}

void TForm2014a::Button39Click() {
  const auto v = vz::parseUserNumber(painelViga->Edit27->text().toStdString());
  painelViga->Edit27->setText(QString::fromStdString(vz::floatToText(vz::plantor::RebocoMais(float(v.value_or(0))))));
}

void TForm2014a::Button40Click() {
  const auto v = vz::parseUserNumber(painelViga->Edit27->text().toStdString());
  painelViga->Edit27->setText(QString::fromStdString(vz::floatToText(vz::plantor::RebocoMenos(float(v.value_or(0))))));
}

void TForm2014a::passoMaterialClick(bool parede, int sinal) {
  int32_t& n = parede ? st.NumeroTIJOLOS : st.NumeroAPLICAS;
  TabelaMaterial& t = parede ? TIJOLOS : APLICAS;
  n = std::clamp(n + sinal, 1, std::max(1, t.NR()));
  (parede ? Edit24 : Edit26)->setText(vz::fromCp1252(t.nome(n)));
}

}  // namespace plantor
