#include "colunex/engine/pilares.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>
#include <system_error>

#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/recordfile.h"
#include "shared/textio.h"

namespace vz::colunex {

void sincronizaRegistro(const TPilarCalculo& p, TPilarCalculo& c) {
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
}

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

bool EstadoPilar::ConfiguracaoUtilizavel() {
  if (configuracaoVerificada == VerificacaoConfiguracao::Pendente) {
    static MessageLog descarte;
    configuracaoVerificada = verificaConfiguracao(cfg, mensagens ? *mensagens : descarte)
                                 ? VerificacaoConfiguracao::Valida
                                 : VerificacaoConfiguracao::Invalida;
  }
  return configuracaoVerificada == VerificacaoConfiguracao::Valida;
}

void EstadoPilar::iniciaExecucao() {
  configuracaoVerificada = VerificacaoConfiguracao::Pendente;
  esqueceTabelas();
}

void EstadoPilar::defineObra(const std::string& obra, const CabecalhoObra& cab) {
  ObraEmUso = obra;
  esqueceTabelas();  // floors parsed belong to the project they were read from
  // The header's counts are bounded before any walk over the levels: at most
  // 24 floor types, each repeated at most kMaxRepeticoes times, so the level
  // count stays small and its sum cannot overflow. A count beyond its bound
  // is told once and held at the bound.
  auto avisa = [&](const std::string& texto) {
    if (mensagens) mensagens->mostra(" Crítica de dados ", texto);
  };
  if (cab.NumeroDePisos > kMaxPisos)
    avisa(cformat("Cabeçalho da obra %s com %d pisos: o limite é %d; usados os %d primeiros.", obra.c_str(),
                  cab.NumeroDePisos, kMaxPisos, kMaxPisos));
  NumeroDePisos = std::clamp(cab.NumeroDePisos, 0, kMaxPisos);
  Numero_de_Pisos = 0;
  for (int t = 1; t <= kMaxPisos; ++t) {
    PeDireito[t] = cab.PeDireito[t];
    QtdRepete[t] = std::clamp(cab.QtdRepete[t], 0, kMaxRepeticoes);
    if (t <= NumeroDePisos && cab.QtdRepete[t] > kMaxRepeticoes)
      avisa(cformat("Piso %d da obra %s repetido %d vezes: o limite é %d repetições.", t, obra.c_str(),
                    cab.QtdRepete[t], kMaxRepeticoes));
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

namespace {

// The node (bar) file parsed into `tabela` (entry 0 unused). A missing file
// shows "Não encontrou o arquivo de Pontos %s" (bars: not on the foundation
// level), a refused one the reader's message; either way primeira = 99.
bool parsePontos(EstadoPilar& st, const fs::path& NomeArqPonto, std::vector<TPontoCalculo>& tabela) {
  ++st.arquivosDePisoLidos;
  auto r = lerPontos(NomeArqPonto);
  if (!r) {
    if (r.arquivoAusente())
      st.critica("Não encontrou o arquivo de Pontos " + NomeArqPonto.string());
    else
      st.critica(r.erro());
    st.primeira = 99;
    return false;
  }
  tabela = std::move(*r);
  return true;
}

bool parseBarras(EstadoPilar& st, const fs::path& NomeArqBarra, int32_t nivel, std::vector<TBarraCalculo>& tabela) {
  ++st.arquivosDePisoLidos;
  auto r = lerBarras(NomeArqBarra);
  if (!r) {
    if (!r.arquivoAusente())
      st.critica(r.erro());
    else if (nivel != st.Numero_de_Pisos - 1)
      st.critica("Não encontrou o arquivo de Barras " + NomeArqBarra.string());
    st.primeira = 99;
    return false;
  }
  tabela = std::move(*r);
  return true;
}

void entregaPontos(EstadoPilar& st, const std::vector<TPontoCalculo>& t) {
  std::copy(t.begin(), t.end(), st.Pontos.begin());
  st.NumeroDePontos = int32_t(t.size()) - 1;
}

void entregaBarras(EstadoPilar& st, const std::vector<TBarraCalculo>& t) {
  std::copy(t.begin(), t.end(), st.Barras.begin());
  st.NumeroDeBarras = int32_t(t.size()) - 1;
}

// Size and time of a file now; false when it cannot be seen.
bool carimbo(const fs::path& p, EstadoPilar::ArquivoCarregado& c) {
  std::error_code e1, e2;
  c.caminho = p;
  c.tamanho = fs::file_size(p, e1);
  c.hora = fs::last_write_time(p, e2);
  return !e1 && !e2;
}

bool mesmoCarimbo(const EstadoPilar::ArquivoCarregado& a, const EstadoPilar::ArquivoCarregado& b) {
  return !a.caminho.empty() && a.caminho == b.caminho && a.tamanho == b.tamanho && a.hora == b.hora;
}

}  // namespace

void LePontos(EstadoPilar& st, const fs::path& NomeArqPonto) {
  std::vector<TPontoCalculo> t;
  if (parsePontos(st, NomeArqPonto, t)) entregaPontos(st, t);
}

void LeBarras(EstadoPilar& st, const fs::path& NomeArqBarra, int32_t nivel) {
  std::vector<TBarraCalculo> t;
  if (parseBarras(st, NomeArqBarra, nivel, t)) entregaBarras(st, t);
}

bool CarregaPiso(EstadoPilar& st, int32_t nivel) {
  const int32_t piso = convertepi(st, nivel);
  st.primeira = 0;
  st.NumeroDePontos = 0;
  st.AlterouPontos = 0;
  st.NumeroDeBarras = 0;
  st.AlterouBarras = 0;
  if (piso < 1 || piso > kMaxPisos) {  // no such floor: the reader names the (empty) file
    LePontos(st, caminhoPontos(st.ObraEmUso, piso));
    return false;
  }
  EstadoPilar::PisoLido& c = st.pisosLidos[std::size_t(piso)];
  EstadoPilar::ArquivoCarregado ap, ab;
  // A floor known in this run is checked at the paths it was read from (the
  // names are not resolved again); any difference sends it back to be read.
  if (c.valido && carimbo(c.pontos.caminho, ap) && carimbo(c.barras.caminho, ab) && mesmoCarimbo(c.pontos, ap) &&
      mesmoCarimbo(c.barras, ab)) {
    entregaPontos(st, c.Pontos);
    entregaBarras(st, c.Barras);
    return true;
  }
  // A model commit cut short is finished (or undone) before the files are
  // read, and none starts while they are: both of one generation.
  LeituraDoModelo leitura(st.ObraEmUso);
  if (!leitura.ok()) {
    c = EstadoPilar::PisoLido{};
    st.critica(leitura.erro());
    return false;
  }
  const fs::path pt = caminhoPontos(st.ObraEmUso, piso), br = caminhoBarras(st.ObraEmUso, piso);
  // Both stamps are taken, whatever the first says.
  const bool pontosVistos = carimbo(pt, ap);
  const bool barrasVistas = carimbo(br, ab);
  const bool vistos = pontosVistos && barrasVistas;
  // Parse both files; the stamps taken before parsing, so a file that changes
  // meanwhile is parsed again next time.
  c = EstadoPilar::PisoLido{};
  EstadoPilar::PisoLido novo;
  if (!parsePontos(st, pt, novo.Pontos)) return false;
  if (!parseBarras(st, br, nivel, novo.Barras)) return false;
  novo.pontos = ap;
  novo.barras = ab;
  novo.valido = vistos;
  c = std::move(novo);
  entregaPontos(st, c.Pontos);
  entregaBarras(st, c.Barras);
  return true;
}

int32_t VigasSomadasNo(const TPilarCalculo& p) { return std::clamp(p.QtdVigasNo, 0, kVigasPorNo); }

float SomaReacoesVigas(const TPilarCalculo& p) {
  float soma = 0.0f;
  for (int32_t i = 0; i < VigasSomadasNo(p); ++i) soma += p.ReacaoViga[i];
  return soma;
}

std::string CargaInvalidaNoRegistro(const TPilarCalculo& p) {
  auto ruim = [](float v) { return !std::isfinite(v) || std::fabs(v) > kCargaMaximaNo; };
  auto texto = [](const char* campo, float v) {
    return cformat("%s %s", campo, std::isfinite(v) ? cformat("= %.6g kgf fora dos limites", double(v)).c_str()
                                                     : "não é um número finito");
  };
  if (ruim(p.CargaNoPonto)) return texto("carga no ponto", p.CargaNoPonto);
  for (int32_t i = 0; i < VigasSomadasNo(p); ++i)
    if (ruim(p.ReacaoViga[i]))
      return texto(cformat("reação da viga %d", int(p.Viga[i])).c_str(), p.ReacaoViga[i]);
  return {};
}

namespace {

bool existeArquivo(const fs::path& p) {
  std::error_code ec;
  return !p.empty() && fs::is_regular_file(p, ec);
}

bool avisa(EstadoPilar& st, std::string texto) {
  st.critica(std::move(texto));
  return false;
}

}  // namespace

bool CopiaArquivo(EstadoPilar& st, const fs::path& origem, const fs::path& destino) {
  auto dados = existeArquivo(origem) ? readWholeFile(origem) : std::nullopt;
  if (!dados) return avisa(st, "Arquivo " + origem.string() + " não encontrado: a cópia " + destino.string() +
                                   " não foi feita.");
  std::string erro;
  if (!writeFileAtomic(destino, *dados, &erro))
    return avisa(st, erro.empty() ? "Não foi possível gravar o arquivo " + destino.string() + "." : erro + ".");
  return true;
}

bool VerificaArquivo(EstadoPilar& st, const fs::path& tipo, const fs::path& copia) {
  // Without the floor-type file there is nothing to copy from: the working copy
  // stays as it is and the command stops.
  if (!existeArquivo(tipo))
    return avisa(st, "Arquivo " + tipo.string() + " não encontrado: a cópia " + copia.string() +
                         " não foi atualizada.");
  RecordFile ft, fc;
  if (!ft.open(tipo, sizeof(TPilarCalculo), RecordFile::Mode::Read))
    return avisa(st, "Não foi possível abrir o arquivo " + tipo.string() + ".");
  const int32_t n = ft.count();
  if (!existeArquivo(copia) || recordCountOf(copia, sizeof(TPilarCalculo)) != n) {
    ft.close();
    return CopiaArquivo(st, tipo, copia);
  }
  if (!fc.open(copia, sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite))
    return avisa(st, "Não foi possível abrir para gravação o arquivo " + copia.string() + ".");
  for (int32_t k = 1; k <= n; ++k) {
    TPilarCalculo p, c;
    if (!ft.get(k, p) || !fc.get(k, c))
      return avisa(st, cformat("Erro de leitura no registro %d ao atualizar o arquivo %s.", k, copia.string().c_str()));
    sincronizaRegistro(p, c);
    if (!fc.put(k, c))
      return avisa(st, cformat("Não foi possível gravar o registro %d do arquivo %s.", k, copia.string().c_str()));
  }
  if (!fc.flush()) return avisa(st, "Não foi possível gravar o arquivo " + copia.string() + ".");
  return true;
}

bool AtualizaArquivoP(EstadoPilar& st, const fs::path& tipo, const fs::path& copia) {
  const char* semGravar = ": as seções calculadas não foram gravadas no piso.";
  // The floor-type file is the beam program's too: a floor run's commit cut
  // short is finished first (finished later, it would put its records back
  // over the sections written here), and none starts while this one writes.
  LeituraDoModelo leitura(st.ObraEmUso);
  if (!leitura.ok()) return avisa(st, leitura.erro() + " As seções calculadas não foram gravadas no piso.");
  if (!existeArquivo(tipo)) return avisa(st, "Arquivo " + tipo.string() + " não encontrado" + semGravar);
  if (!existeArquivo(copia)) return avisa(st, "Arquivo " + copia.string() + " não encontrado" + semGravar);
  RecordFile ft, fc;
  if (!fc.open(copia, sizeof(TPilarCalculo), RecordFile::Mode::Read))
    return avisa(st, "Não foi possível abrir o arquivo " + copia.string() + semGravar);
  if (!ft.open(tipo, sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite))
    return avisa(st, "Não foi possível abrir para gravação o arquivo " + tipo.string() + semGravar);
  const int32_t n = ft.count();
  // Records that no longer match node for node (the model was generated again
  // since the copy was made) are not mixed.
  if (fc.count() != n)
    return avisa(st, cformat("Os arquivos %s (%d pontos) e %s (%d pontos) não correspondem%s Refaça o cálculo.",
                             tipo.string().c_str(), n, copia.string().c_str(), fc.count(), semGravar));
  for (int32_t k = 1; k <= n; ++k) {
    TPilarCalculo p, c;
    if (!ft.get(k, p) || !fc.get(k, c))
      return avisa(st, cformat("Erro de leitura no registro %d ao gravar o arquivo %s.", k, tipo.string().c_str()));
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
    if (!ft.put(k, p))
      return avisa(st, cformat("Não foi possível gravar o registro %d do arquivo %s.", k, tipo.string().c_str()));
  }
  if (!ft.flush()) return avisa(st, "Não foi possível gravar o arquivo " + tipo.string() + ".");
  return true;
}

bool LeConfiguracao(EstadoPilar& st) {
  static MessageLog descarte;
  MessageSink& msg = st.mensagens ? *st.mensagens : descarte;
  st.configuracaoLida = false;
  st.configuracaoVerificada = VerificacaoConfiguracao::Pendente;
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

int RemoveSobrasDasCopias(const EstadoPilar& st) {
  const std::string prefixo = st.ObraEmUso + "PI#.";
  auto ehCopia = [&prefixo](std::string_view nome) {
    if (nome.size() <= prefixo.size()) return false;
    for (std::size_t i = 0; i < prefixo.size(); ++i)
      if (std::toupper((unsigned char)nome[i]) != std::toupper((unsigned char)prefixo[i])) return false;
    for (std::size_t i = prefixo.size(); i < nome.size(); ++i)
      if (nome[i] < '0' || nome[i] > '9') return false;
    return true;
  };
  return FileBatch::removeLeftovers(caminhoPilaresNivel(st.ObraEmUso, 0).parent_path(), ehCopia);
}

bool CriaCopiasDeTrabalho(EstadoPilar& st) {
  ListingScope umaListagem;  // thousands of new names in one folder
  RemoveSobrasDasCopias(st);
  auto normaliza = [&st](const fs::path& arq) {
    if (!existeArquivo(arq))
      return avisa(st, "Arquivo " + arq.string() + " não encontrado: as cópias de trabalho não foram criadas.");
    RecordFile f;
    if (!f.open(arq, sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite))
      return avisa(st, "Não foi possível abrir para gravação o arquivo " + arq.string() + ".");
    const int32_t n = f.count();
    for (int32_t k = 1; k <= n; ++k) {
      TPilarCalculo p;
      if (!f.get(k, p)) return avisa(st, cformat("Erro de leitura no registro %d do arquivo %s.", k, arq.string().c_str()));
      p.Flambagem = 0;
      if (p.TipoNo != 0 && p.TipoNo != 1) p.BarraReferencia = p.NumeroDoPonto = p.NumeroPilar = 0;
      if (!f.put(k, p))
        return avisa(st, cformat("Não foi possível gravar o registro %d do arquivo %s.", k, arq.string().c_str()));
    }
    if (!f.flush()) return avisa(st, "Não foi possível gravar o arquivo " + arq.string() + ".");
    return true;
  };
  // All copies go to disk together (one sync for thousands of files); level 0
  // last, since its copy is what tells the next take-down that the copies
  // were made. A step that stops keeps the copies made before it, as copying
  // one file at a time did.
  FileBatch lote;
  std::optional<std::string> nivelZero;
  int32_t nivel = 0;
  // Every copy lies in the project's folder: found once, not once per level.
  const fs::path pasta = obraDir(st.ObraEmUso);
  auto grava = [&]() {
    std::string erro;
    if (nivelZero && !lote.add(caminhoPilaresNivel(pasta, st.ObraEmUso, 0), *nivelZero, &erro))
      return avisa(st, erro + ".");
    if (!lote.commit(&erro)) return avisa(st, erro + ".");
    return true;
  };
  auto copia = [&](const fs::path& tipo, int32_t repeticoes) {
    auto dados = existeArquivo(tipo) ? readWholeFile(tipo) : std::nullopt;
    if (!dados) {
      const fs::path destino = caminhoPilaresNivel(pasta, st.ObraEmUso, nivel);
      grava();
      return avisa(st, "Arquivo " + tipo.string() + " não encontrado: a cópia " + destino.string() + " não foi feita.");
    }
    for (int32_t r = 0; r < repeticoes; ++r, ++nivel) {
      std::string erro;
      if (nivel == 0)
        nivelZero = *dados;
      else if (!lote.add(caminhoPilaresNivel(pasta, st.ObraEmUso, nivel), *dados, &erro))
        return avisa(st, erro + ".");
    }
    return true;
  };
  for (int32_t t = 1; t <= st.NumeroDePisos - 1; ++t) {
    const fs::path tipo = caminhoPilares(st.ObraEmUso, t);
    if (!normaliza(tipo)) {
      grava();
      return false;
    }
    if (!copia(tipo, t == 1 ? 1 : st.QtdRepete[t])) return false;
  }
  if (st.NumeroDePisos >= 1 && !copia(caminhoPilares(st.ObraEmUso, st.NumeroDePisos), 1)) return false;
  return grava();
}

}  // namespace vz::colunex
