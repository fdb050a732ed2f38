#include "colunex/engine/pilares.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "shared/paths.h"
#include "shared/recordfile.h"
#include "shared/textio.h"

namespace vz::colunex {

namespace fs = std::filesystem;

void EstadoPilar::MostraMsgErro() {
  if (mensagens) mensagens->mostra(NomeDaJanela, MensagemDeErro);
}

void EstadoPilar::critica(std::string texto) {
  MensagemDeErro = std::move(texto);
  NomeDaJanela = kTituloCritica;
  MostraMsgErro();
}

void EstadoPilar::avisoPlataforma(const std::string& texto) {
  if (MessageSink* s = caixa ? caixa : mensagens) s->mostra("", texto);
}

void EstadoPilar::defineObra(const std::string& obra, const CabecalhoObra& cab) {
  ObraEmUso = obra;
  NumeroDePisos = std::clamp(cab.NumeroDePisos, 0, kMaxPisos);
  Numero_de_Pisos = 0;
  for (int t = 1; t <= kMaxPisos; ++t) {
    PeDireito[t] = cab.PeDireito[t];
    QtdRepete[t] = std::max(cab.QtdRepete[t], 0);
    if (t <= NumeroDePisos) Numero_de_Pisos += QtdRepete[t];
  }
}

int32_t convertepi(const EstadoPilar& st, int32_t nivel) {
  if (nivel == 0) return 1;
  int32_t s = 0;
  for (int32_t t = 2; t <= st.NumeroDePisos - 1; ++t) {
    for (int32_t r = 1; r <= st.QtdRepete[t]; ++r)
      if (s + r == nivel) return t;
    s += st.QtdRepete[t];
  }
  return st.NumeroDePisos;
}

float ConvertePiso(const EstadoPilar& st, int32_t nivel) {
  const int32_t t = convertepi(st, nivel);
  return (t >= 1 && t <= kMaxPisos) ? st.PeDireito[t] : 0.0f;
}

void zerapilar(TPilarCalculo& p) {
  p.BitolaFerro = 0;
  p.AreaFerro = 0;
  p.ComprFerro = 0;
  p.AuxFerro = 0;
  p.QtdFerros = 0;
  p.CodigoFerro = 0;
  p.Estribo1 = TEstriboPilar{};
  p.Estribo2 = TEstriboPilar{};
}

void LePontos(EstadoPilar& st, const fs::path& NomeArqPonto) {
  st.esqueceTabelas();  // whatever the tables held, they are no longer a known floor's
  auto r = lerPontos(NomeArqPonto);
  if (!r) {
    if (r.arquivoAusente())
      st.critica("Não encontrou o arquivo de Pontos " + NomeArqPonto.string());
    else
      st.critica(r.erro());
    st.primeira = 99;
    return;
  }
  const auto& t = *r;
  st.NumeroDePontos = int32_t(t.size()) - 1;
  std::copy(t.begin(), t.end(), st.Pontos.begin());
}

void LeBarras(EstadoPilar& st, const fs::path& NomeArqBarra, int32_t nivel) {
  st.esqueceTabelas();
  auto r = lerBarras(NomeArqBarra);
  if (!r) {
    if (!r.arquivoAusente())
      st.critica(r.erro());
    else if (nivel != st.Numero_de_Pisos - 1)
      st.critica("Não encontrou o arquivo de Barras " + NomeArqBarra.string());
    st.primeira = 99;
    return;
  }
  const auto& t = *r;
  st.NumeroDeBarras = int32_t(t.size()) - 1;
  std::copy(t.begin(), t.end(), st.Barras.begin());
}

namespace {

bool mesmoArquivo(const EstadoPilar::ArquivoCarregado& c, const fs::path& p, EstadoPilar::ArquivoCarregado& agora) {
  std::error_code e1, e2;
  agora.caminho = p;
  agora.tamanho = fs::file_size(p, e1);
  agora.hora = fs::last_write_time(p, e2);
  if (e1 || e2) return false;
  return !c.caminho.empty() && c.caminho == p && c.tamanho == agora.tamanho && c.hora == agora.hora;
}

}  // namespace

bool CarregaPiso(EstadoPilar& st, int32_t nivel) {
  const int32_t piso = convertepi(st, nivel);
  const fs::path pt = caminhoPontos(st.ObraEmUso, piso), br = caminhoBarras(st.ObraEmUso, piso);
  EstadoPilar::ArquivoCarregado ap, ab;
  const bool pontosIguais = mesmoArquivo(st.pontosCarregados, pt, ap);
  const bool barrasIguais = mesmoArquivo(st.barrasCarregadas, br, ab);
  if (pontosIguais && barrasIguais) return true;
  st.esqueceTabelas();
  st.primeira = 0;
  st.NumeroDePontos = 0;
  st.AlterouPontos = 0;
  LePontos(st, pt);
  if (st.primeira == 99) return false;
  st.NumeroDeBarras = 0;
  st.AlterouBarras = 0;
  LeBarras(st, br, nivel);
  if (st.primeira == 99) return false;
  st.pontosCarregados = ap;
  st.barrasCarregadas = ab;
  return true;
}

bool CopiaArquivo(const fs::path& origem, const fs::path& destino) {
  auto dados = readWholeFile(origem);
  if (!dados) return false;
  return writeFileAtomic(destino, *dados);
}

void VerificaArquivo(const fs::path& tipo, const fs::path& copia) {
  RecordFile ft, fc;
  if (!ft.open(tipo, sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite)) return;  // nothing to copy from
  const bool temCopia = fc.open(copia, sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite);
  const int32_t n = ft.count();
  if (!temCopia || fc.count() != n) {
    ft.close();
    fc.close();
    CopiaArquivo(tipo, copia);
    return;
  }
  for (int32_t k = 1; k <= n; ++k) {
    TPilarCalculo p, c;
    if (!ft.get(k, p) || !fc.get(k, c)) break;
    c.TipoNo = p.TipoNo;
    c.DeltaX = p.DeltaX;
    c.DeltaY = p.DeltaY;
    c.CargaNoPiso = p.CargaNoPiso;
    c.MomentoBw = p.MomentoBw;
    c.MomentoH = p.MomentoH;
    c.BarraReferencia = p.BarraReferencia;
    c.NumeroDoPonto = p.NumeroDoPonto;
    c.NumeroPilar = p.NumeroPilar;
    c.CargaNoPonto = p.CargaNoPonto;
    c.ExisteNoPiso = p.ExisteNoPiso;
    c.QtdVigasNo = p.QtdVigasNo;
    std::memcpy(c.Viga, p.Viga, sizeof c.Viga);
    std::memcpy(c.ReacaoViga, p.ReacaoViga, sizeof c.ReacaoViga);
    std::memcpy(c.FatorViga, p.FatorViga, sizeof c.FatorViga);
    c.TipoSecaoFixo = p.TipoSecaoFixo;
    c.TipoNoCalculado = p.TipoNoCalculado;
    c.bwMinimo = p.bwMinimo;
    c.hMinimo = p.hMinimo;
    c.blinhaMinimo = p.blinhaMinimo;
    c.hlinhaMinimo = p.hlinhaMinimo;
    c.bwMaximo = p.bwMaximo;
    c.hMaximo = p.hMaximo;
    c.blinhaMaximo = p.blinhaMaximo;
    c.hlinhaMaximo = p.hlinhaMaximo;
    c.PeDireitoPilar = p.PeDireitoPilar;
    std::memcpy(c.Alinha, p.Alinha, sizeof c.Alinha);
    c.Flambagem = p.Flambagem;
    c.Lambda = p.Lambda;
    // The buckling length never exceeds the storey height.
    if (p.Flambagem > p.PeDireitoPilar) c.Flambagem = p.PeDireitoPilar;
    fc.put(k, c);
  }
}

void AtualizaArquivoP(const fs::path& tipo, const fs::path& copia) {
  RecordFile ft, fc;
  if (!ft.open(tipo, sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite)) return;
  if (!fc.open(copia, sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite)) return;
  const int32_t n = ft.count();
  if (fc.count() != n) return;
  for (int32_t k = 1; k <= n; ++k) {
    TPilarCalculo p, c;
    if (!ft.get(k, p) || !fc.get(k, c)) break;
    p.BarraReferencia = c.BarraReferencia;
    p.NumeroDoPonto = c.NumeroDoPonto;
    p.Detalhado = c.Detalhado;
    p.PilarAtivo = c.PilarAtivo;
    p.bw = c.bw;
    p.h = c.h;
    p.blinha = c.blinha;
    p.hlinha = c.hlinha;
    std::memcpy(p.Vertice, c.Vertice, sizeof p.Vertice);
    p.MomentoBw = c.MomentoBw;
    p.MomentoH = c.MomentoH;
    p.Volume = c.Volume;
    p.Area = c.Area;
    p.Lambda = c.Lambda;
    p.PeDireitoPilar = c.PeDireitoPilar;
    p.Flambagem = c.Flambagem;
    p.BitolaFerro = c.BitolaFerro;
    p.bwMinimo = c.bwMinimo;
    p.hMinimo = c.hMinimo;
    p.hlinhaMinimo = c.hlinhaMinimo;
    p.blinhaMinimo = c.blinhaMinimo;
    p.XNo = c.XNo;
    p.YNo = c.YNo;
    ft.put(k, p);
  }
}

bool LeConfiguracao(EstadoPilar& st) {
  static MessageLog descarte;
  MessageSink& msg = st.mensagens ? *st.mensagens : descarte;
  st.configuracaoLida = false;
  if (!isSafeProjectCode(st.ObraEmUso)) {
    st.critica("Código de obra inválido: " + st.ObraEmUso);
    return false;
  }
  if (!lerMateriaisPilar(obraFile(st.ObraEmUso, st.ObraEmUso + ".MPI"), st.cfg, msg)) return false;
  if (!lerParametrosPilar(obraFile(st.ObraEmUso, st.ObraEmUso + ".PPI"), st.cfg, msg)) return false;
  st.cobri_ppativo = st.cfg.cobri_pp;
  st.configuracaoLida = true;
  return true;
}

void CriaCopiasDeTrabalho(EstadoPilar& st) {
  auto normaliza = [](const fs::path& arq) {
    RecordFile f;
    if (!f.open(arq, sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite)) return;
    const int32_t n = f.count();
    for (int32_t k = 1; k <= n; ++k) {
      TPilarCalculo p;
      if (!f.get(k, p)) break;
      p.Flambagem = 0;
      if (p.TipoNo != 0 && p.TipoNo != 1) p.BarraReferencia = p.NumeroDoPonto = p.NumeroPilar = 0;
      f.put(k, p);
    }
  };
  int32_t nivel = 0;
  for (int32_t t = 1; t <= st.NumeroDePisos - 1; ++t) {
    const fs::path tipo = caminhoPilares(st.ObraEmUso, t);
    normaliza(tipo);
    const int32_t reps = t == 1 ? 1 : st.QtdRepete[t];
    for (int32_t r = 0; r < reps; ++r) CopiaArquivo(tipo, caminhoPilaresNivel(st.ObraEmUso, nivel++));
  }
  if (st.NumeroDePisos >= 1)
    CopiaArquivo(caminhoPilares(st.ObraEmUso, st.NumeroDePisos), caminhoPilaresNivel(st.ObraEmUso, nivel));
}

}  // namespace vz::colunex
