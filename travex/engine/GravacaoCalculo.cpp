#include "travex/engine/GravacaoCalculo.h"

#include <cstdint>
#include <tuple>

#include "shared/gravacao.h"
#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/project.h"
#include "shared/textio.h"

namespace vz::travex {

namespace fs = std::filesystem;

namespace {
thread_local CalculoEmConjunto* calculoAtivo = nullptr;
}  // namespace

namespace {

// FNV-1a over the file's bytes with its size; nothing when it cannot be read.
std::optional<std::uint64_t> resumoDoArquivo(const fs::path& arquivo) {
  if (arquivo.empty()) return std::nullopt;
  const auto conteudo = readWholeFile(arquivo);
  if (!conteudo) return std::nullopt;
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : *conteudo) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h ^ (std::uint64_t(conteudo->size()) * 0x9E3779B97F4A7C15ull);
}

}  // namespace

void registraModeloLido(EstadoTravex& st) {
  st.modeloLido.lido = true;
  st.modeloLido.pontos = resumoDoArquivo(caminhoPontos(st.ObraEmUso, st.PisoAtivo));
  st.modeloLido.barras = resumoDoArquivo(caminhoBarras(st.ObraEmUso, st.PisoAtivo));
}

bool modeloInalterado(const EstadoTravex& st) {
  if (!st.modeloLido.lido) return true;
  for (const RecordFile* f : {&st.ArquivoViga, &st.ArquivoVigaAUX, &st.ArquivoPilar})
    if (f->isOpen() && !f->aindaNoCaminho()) return false;
  return resumoDoArquivo(caminhoPontos(st.ObraEmUso, st.PisoAtivo)) == st.modeloLido.pontos &&
         resumoDoArquivo(caminhoBarras(st.ObraEmUso, st.PisoAtivo)) == st.modeloLido.barras;
}

bool confereModeloLido(EstadoTravex& st, MessageSink& msg, std::string_view naoFeito) {
  if (modeloInalterado(st)) return true;
  st.modeloRegravado = true;
  msg.mostra(kTituloModeloRegravado,
             std::string(kModeloRegravado) + " " + std::string(naoFeito) + " " + kRecarregueOPiso);
  return false;
}

bool CalculoEmConjunto::ativo() { return calculoAtivo != nullptr; }

fs::path caminhoDiarioDoCalculo(std::string_view obra, int piso) { return caminhoDiarioCalculoVigas(obra, piso); }

bool concluiCalculoInterrompido(std::string_view obra, int piso, std::string* erro) {
  const fs::path diario = caminhoDiarioDoCalculo(obra, piso);
  return diario.empty() || ConcluiGravacaoInterrompida(diario, erro);
}

CalculoEmConjunto::CalculoEmConjunto(EstadoTravex& st, MessageSink& msg, std::string_view naoFeito)
    : st_(st), msg_(msg), naoFeito_(naoFeito), anterior_(calculoAtivo) {
  // Nothing is calculated from a model that is no longer the floor's.
  if (!confereModeloLido(st, msg, naoFeito_)) return;
  // A file already held in memory no longer shows the disk's content: the
  // commit then reads it from the disk.
  const bool vigasDoDisco = !st.ArquivoViga.emMemoria(), pilaresDoDisco = !st.ArquivoPilar.emMemoria();
  for (RecordFile* f : {&st.ArquivoViga, &st.ArquivoPilar}) {
    if (!f->carregaEmMemoria()) {
      st.ArquivoViga.deixaMemoria();
      st.ArquivoPilar.deixaMemoria();
      msg.mostra(kTituloCritica, "Não foi possível ler os arquivos de vigas e pilares deste piso; o cálculo não foi "
                                 "feito.");
      return;
    }
  }
  // As they stand on disk: the commit writes only what the run changed.
  if (vigasDoDisco) lidoVigas_ = st.ArquivoViga.conteudo();
  if (pilaresDoDisco) lidoPilares_ = st.ArquivoPilar.conteudo();
  ok_ = true;
  calculoAtivo = this;
}

CalculoEmConjunto::~CalculoEmConjunto() {
  if (!ok_) return;
  calculoAtivo = anterior_;
  if (!confirmado_) {
    st_.ArquivoViga.deixaMemoria();
    st_.ArquivoPilar.deixaMemoria();
  }
}

bool CalculoEmConjunto::confirma() {
  if (!ok_ || confirmado_) return ok_;
  confirmado_ = true;
  calculoAtivo = anterior_;
  const fs::path arqVigas = caminhoVigas(st_.ObraEmUso, st_.PisoAtivo);
  const fs::path arqPilares = caminhoPilares(st_.ObraEmUso, st_.PisoAtivo);
  GravacaoNoLugar g(caminhoDiarioDoCalculo(st_.ObraEmUso, st_.PisoAtivo));
  for (auto [arquivo, f, lido] : {std::tuple{&arqVigas, &st_.ArquivoViga, &lidoVigas_},
                                   std::tuple{&arqPilares, &st_.ArquivoPilar, &lidoPilares_}}) {
    if (*lido) g.adiciona(*arquivo, f->tomaConteudo(), std::move(**lido));
    else g.adiciona(*arquivo, f->tomaConteudo());
  }
  for (auto& [caminho, conteudo] : arquivos_) g.adiciona(caminho, std::move(conteudo));
  arquivos_.clear();
  // From the check to the files reopened no model commit may start (a
  // commit cut short is finished first, so that the check sees its files).
  LeituraDoModelo leitura(st_.ObraEmUso);
  auto larga = [&] {
    st_.ArquivoViga.deixaMemoria();
    st_.ArquivoPilar.deixaMemoria();
    return false;
  };
  if (!leitura.ok()) {
    larga();
    msg_.mostra(kTituloCritica, leitura.erro() + " Os resultados deste cálculo não foram gravados; o piso ficou como "
                                                 "estava.");
    return false;
  }
  // The open files stay the ones loaded: the tables in memory are theirs.
  if (!confereModeloLido(st_, msg_, naoFeito_)) return larga();
  std::string erro;
  bool gravou;
  {
    // Derived files of one operation: whole after a kill, not waited for on
    // the disk (the journal keeps the set whole).
    BatchedWriteScope emLote;
    gravou = g.grava(&erro);
  }
  st_.ArquivoViga.deixaMemoria();
  st_.ArquivoPilar.deixaMemoria();
  // The files now in place (new or, on failure, the previous ones) are read
  // from here on: a handle on a replaced file would read the old one.
  const bool reaberto = st_.ArquivoViga.reabre() && st_.ArquivoPilar.reabre() &&
                        (!st_.ArquivoVigaAUX.isOpen() || st_.ArquivoVigaAUX.reabre());
  if (!gravou)
    msg_.mostra(kTituloCritica, erro + ". Os resultados deste cálculo não foram gravados; o piso ficou como estava.");
  else if (!reaberto)
    msg_.mostra(kTituloCritica, "Não foi possível abrir de novo os arquivos de vigas e pilares deste piso.");
  return gravou && reaberto;
}

ResultadoSimples gravaArquivoDoCalculo(const fs::path& arquivo, std::string conteudo) {
  if (arquivo.empty()) return falhou("Nome de arquivo inválido.");
  if (calculoAtivo) {
    calculoAtivo->arquivos_[arquivo] = std::move(conteudo);
    return sucesso();
  }
  std::string erro;
  if (!writeFileAtomic(arquivo, conteudo, &erro))
    return falhou(erro.empty() ? "Não foi possível gravar o arquivo " + arquivo.string() + "." : erro + ".");
  return sucesso();
}

std::optional<std::string> leArquivoDoCalculo(const fs::path& arquivo) {
  if (calculoAtivo)
    if (auto it = calculoAtivo->arquivos_.find(arquivo); it != calculoAtivo->arquivos_.end()) return it->second;
  return readWholeFile(arquivo);
}

}  // namespace vz::travex
