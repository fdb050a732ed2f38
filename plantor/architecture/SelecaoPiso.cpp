#include "plantor/architecture/SelecaoPiso.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "plantor/architecture/ArquivosDeLancamento.h"
#include "plantor/architecture/CarregaPiso.h"
#include "plantor/architecture/SalvaPiso.h"
#include "shared/paths.h"

namespace vz::plantor {

namespace {

void critica(const JanelaPiso& j, const std::string& texto) {
  if (j.mensagens) j.mensagens->mostra(kTituloCritica, texto);
}

// A changed floor is saved before it is left; false when it is to be kept
// (the engineer said "Não", or the save was refused or failed).
bool SalvaSeAlterado(PlantorState& st, Salvalancamento& dlg, const JanelaPiso& j, const TrocaDePiso& t) {
  if (!t.naoSalvo) return true;
  // Without a drawing there is nothing the save could write.
  if (st.LeuDxf == 0) return true;
  if (!t.perguntaSalvar || !t.perguntaSalvar(kPerguntaSalvar)) return false;
  return Image35Click(st, dlg, j);
}

// The floor `piso` loaded into `st` (or an empty plan when it has no files).
bool CarregaOuEsvazia(PlantorState& st, const JanelaPiso& j, int32_t piso, int32_t arquiteturavelha) {
  const int32_t anterior = st.PisoAtivo;
  st.PisoAtivo = piso;
  if (!PisoTemArquivos(j.ObraEmUso, piso) && arquiteturavelha == 0) {
    LimpaPiso(st);
    if (j.novosBitmaps) j.novosBitmaps();
    if (j.redesenha) j.redesenha();
    if (j.mostraSalvo) j.mostraSalvo();
    if (j.limpaComandos) j.limpaComandos();
    st.PeDireitoCentimetros = float(alturaCentimetros(st.Cabecalho.PeDireito[std::size_t(piso)]));
    return true;
  }
  st.arquiteturavelha = arquiteturavelha;
  if (!Image36Click(st, j)) {
    // The load told why; the previous floor stays active with its tables.
    st.PisoAtivo = anterior;
    st.arquiteturavelha = 0;
    return false;
  }
  return true;
}

}  // namespace

int32_t PisosDaObra(const CabecalhoObra& cab) { return std::clamp<int32_t>(cab.NumeroDePisos, 1, kMaxPisos); }

bool PisoTemArquivos(const std::string& obra, int32_t piso) {
  std::error_code ec;
  if (std::filesystem::exists(CaminhoDiarioDoPiso(obra, piso), ec)) return true;
  for (int a = int(ArquivoPiso::Cabecalho); a <= int(ArquivoPiso::Lajes); ++a)
    if (std::filesystem::exists(CaminhoArquivoPiso(ArquivoPiso(a), obra, piso), ec)) return true;
  return false;
}

void LimpaPiso(PlantorState& st) {
  // A fresh state holds every floor table empty; what belongs to the program
  // rather than to the floor is carried over.
  auto novo = std::make_unique<PlantorState>();
  PlantorState& n = *novo;
  n.corfundo = st.corfundo;
  n.corlinaux = st.corlinaux;
  n.cordxf = st.cordxf;
  n.corpilar = st.corpilar;
  n.corviga = st.corviga;
  n.corcentroviga = st.corcentroviga;
  n.corportajanela = st.corportajanela;
  n.corparede = st.corparede;
  n.corparedemenor = st.corparedemenor;
  n.deltaylupa = st.deltaylupa;
  n.corcadalayer = st.corcadalayer;
  n.corapaga = st.corapaga;
  n.coracende = st.coracende;
  n.sonumero = st.sonumero;
  n.soapelido = st.soapelido;
  n.osdois = st.osdois;
  n.CheckBoxLaux = st.CheckBoxLaux;
  n.CheckBoxlinha = st.CheckBoxlinha;
  n.CheckBoxpolyline = st.CheckBoxpolyline;
  n.CheckBoxcirculo = st.CheckBoxcirculo;
  n.CheckBoxarco = st.CheckBoxarco;
  n.CheckBoxtesto = st.CheckBoxtesto;
  n.CheckBoxponto = st.CheckBoxponto;
  n.ptpilar = st.ptpilar;
  n.ptparede = st.ptparede;
  n.ptarcos = st.ptarcos;
  n.multiplicador = st.multiplicador;
  n.PisoAtivo = st.PisoAtivo;
  n.Cabecalho = st.Cabecalho;
  n.PeDireitoCentimetros = st.PeDireitoCentimetros;
  n.mensagens = st.mensagens;
  // The world window of a program without a drawing.
  n.vista = st.vista;
  n.Limitex = (st.multiplicador > 0 ? st.multiplicador : 1.0) * 10000;
  n.Limitey = 10000;
  n.vista.SetUniverso(0, 0, n.Limitex, n.Limitey);
  st = std::move(n);
}

bool TrocaPiso(PlantorState& st, Salvalancamento& dlg, const JanelaPiso& j, const TrocaDePiso& t,
               int32_t novoPiso, bool sempreCarrega, int32_t arquiteturavelha) {
  novoPiso = std::clamp<int32_t>(novoPiso, 1, PisosDaObra(st.Cabecalho));
  // Whatever happens, the writer is left aimed at the active floor.
  bool ok = false;
  if ((sempreCarrega || novoPiso != st.PisoAtivo) && SalvaSeAlterado(st, dlg, j, t))
    ok = CarregaOuEsvazia(st, j, novoPiso, arquiteturavelha);
  dlg.PisoDestino = st.PisoAtivo;
  return ok;
}

// ---- Deletions ------------------------------------------------------------------

bool DeletaPilares(PlantorState& st) {
  if (st.NumeroDeVigas > 0) {
    st.Avisa(kTituloCritica, kMsgHaVigas);
    return false;
  }
  st.NumeroDePilaresDxf = 0;
  st.nupisel = 0;
  return true;
}

bool DeletaVigas(PlantorState& st) {
  if (st.NumeroDeLajes > 0) {
    st.Avisa(kTituloCritica, kMsgHaLajes);
    return false;
  }
  st.NumeroDeVigas = 0;
  st.numeroDeVigasAntigo = 0;
  st.nuvinculos = 0;
  // Every bar, opening, junction and bar-end entry belongs to a beam: left in
  // their tables they would point at beams that no longer exist, and the next
  // beam entered would inherit them.
  st.NumeroBarrasViga = 0;
  st.numerojanelas = 0;
  st.numerodajuncao = kJuncaoBase;
  st.numerodadosptexpande = 0;
  st.AchouAViga = st.AchouAViga1 = st.AchouAViga2 = st.AchouAViga3 = st.AchouAViga4 = st.AchouAViga5 = 0;
  st.VaoAtivo = 0;
  st.AchouABarra = 0;
  st.AchouAJanela = 0;
  return true;
}

void DeletaLajes(PlantorState& st) {
  st.NumeroDeLajes = 0;
  st.AchouALaje = 0;
}

void DeletaJanelas(PlantorState& st) {
  st.numerojanelas = 0;
  st.AchouAJanela = 0;
}

// ---- Copy -------------------------------------------------------------------------

ContagensDestino ContagensDaCopia(const PlantorState& st, TipoCopia tipo, int32_t pisoDestino) {
  ContagensDestino c;
  if (pisoDestino == st.Cabecalho.NumeroDePisos || tipo == TipoCopia::SomentePilares) return c;
  c.NuBarrasVigaDestino = st.NumeroBarrasViga;
  c.numerojanelasDestino = st.numerojanelas;
  c.NumeroDeVigasDestino = st.NumeroDeVigas;
  c.nuvinculosDestino = st.nuvinculos;
  if (tipo == TipoCopia::Tudo) c.NumeroDeLajesDestino = st.NumeroDeLajes;
  return c;
}

bool PodeAbrirCopia(const PlantorState& st) {
  if (st.PontoBaseInformado == 0) {
    st.Avisa(kTituloCritica, kMsgSemPontoBase);
    return false;
  }
  return true;
}

bool CopiaPiso(PlantorState& st, Salvalancamento& dlg, const JanelaPiso& j, bool naoSalvo, TipoCopia tipo,
               int32_t pisoDestino, bool copiaArquitetura) {
  // Every refusal before anything is written.
  if (st.LeuDxf == 0) return false;
  if (st.desenhoescalonado == 0) {
    critica(j, kMsgNaoEscalonada);
    return false;
  }
  if (st.PontoBaseInformado == 0) {
    critica(j, kMsgSemPontoBase);
    return false;
  }
  if (pisoDestino < 1 || pisoDestino > PisosDaObra(st.Cabecalho)) {
    critica(j, " Piso de Destino não existe nesta Obra");
    return false;
  }
  if (pisoDestino == st.PisoAtivo) {
    critica(j, kMsgOrigemIgualDestino);
    return false;
  }
  if (!copiaArquitetura) {
    std::error_code ec;
    if (!std::filesystem::exists(CaminhoArquivoPiso(ArquivoPiso::Cabecalho, j.ObraEmUso, pisoDestino), ec)) {
      critica(j, " Piso de Destino ainda não tem arquitetura: marque \"Copia Também a Arquitetura\"");
      return false;
    }
  }

  // The active floor's changes go to its own files first.
  if (naoSalvo && !Image35Click(st, dlg, j)) return false;
  if (j.processaMensagens) j.processaMensagens();

  const ContagensDestino c = ContagensDaCopia(st, tipo, pisoDestino);
  dlg.NuBarrasVigaDestino = c.NuBarrasVigaDestino;
  dlg.numerojanelasDestino = c.numerojanelasDestino;
  dlg.NumeroDeVigasDestino = c.NumeroDeVigasDestino;
  dlg.nuvinculosDestino = c.nuvinculosDestino;
  dlg.NumeroDeLajesDestino = c.NumeroDeLajesDestino;
  dlg.copiaarquiterura = copiaArquitetura ? 1 : 0;
  dlg.PisoDestino = pisoDestino;

  // The writer's clean-up of zero-length bars works on a copy: the copy
  // leaves the active floor as it was.
  auto copia = std::make_unique<PlantorState>(st);
  ZoomDoPiso z;
  if (j.DeltaZoom) z.DeltaZoom = *j.DeltaZoom;
  if (j.DeltaZoomINOUT) z.DeltaZoomINOUT = *j.DeltaZoomINOUT;
  dlg.Show();
  std::string erro;
  const bool ok = dlg.Button2Click(*copia, j.ObraEmUso, 99, st.Cabecalho, z, &erro, j.processaMensagens);

  // Every later save writes the active floor.
  dlg.PisoDestino = st.PisoAtivo;
  dlg.PisoAtual = st.PisoAtivo;
  dlg.copiaarquiterura = 1;
  if (!ok) {
    critica(j, " Piso não foi copiado. " + erro);
    return false;
  }
  return true;
}

// ---- Another project ----------------------------------------------------------------

std::optional<std::string> CodigoDaObraEscolhida(const std::filesystem::path& escolhido) {
  std::string nome = escolhido.filename().string();
  const auto ponto = nome.rfind('.');
  if (ponto != std::string::npos) nome.erase(ponto);
  if (!isSafeProjectCode(nome)) return std::nullopt;
  return nome;
}

bool LerOutraObra(PlantorState& st, Salvalancamento& dlg, const JanelaPiso& j, const TrocaDePiso& t,
                  const std::optional<std::filesystem::path>& escolhido, std::string* obraNova) {
  if (!escolhido) {
    critica(j, kMsgObraCancelada);
    return false;
  }
  const std::optional<std::string> codigo = CodigoDaObraEscolhida(*escolhido);
  if (!codigo) {
    critica(j, " Nome de Obra inválido: o código deve ter de 1 a 11 caracteres, sem separadores nem \"..\"");
    return false;
  }
  const std::optional<CabecalhoObra> cab = lerCabecalhoObra(caminhoCabecalho(*codigo));
  if (!cab) {
    critica(j, " Obra " + *codigo + " sem cabeçalho: Leitura da Obra, Cancelada");
    return false;
  }
  if (cab->NumeroDePisos < 1 || cab->NumeroDePisos > kMaxPisos) {
    critica(j, " Obra " + *codigo + ": número de pisos do cabeçalho fora de 1 a 24 (" +
                   std::to_string(cab->NumeroDePisos) + ")");
    return false;
  }
  if (!SalvaSeAlterado(st, dlg, j, t)) return false;

  // Floor 1 of the new project; a failed load brings the old project back.
  const CabecalhoObra cabAnterior = st.Cabecalho;
  const int32_t pisoAnterior = st.PisoAtivo;
  st.Cabecalho = *cab;
  JanelaPiso jn = j;
  jn.ObraEmUso = *codigo;
  if (!CarregaOuEsvazia(st, jn, 1, 0)) {
    st.Cabecalho = cabAnterior;
    st.PisoAtivo = pisoAnterior;
    return false;
  }
  dlg.PisoDestino = 1;
  dlg.FormCreate(*codigo, st.Cabecalho);
  std::string erro;
  if (!gravarObraAtiva(*codigo, 1, 1, &erro))
    critica(j, " ObraAtiva.par não pôde ser gravado: " + erro);
  if (obraNova) *obraNova = *codigo;
  return true;
}

}  // namespace vz::plantor
