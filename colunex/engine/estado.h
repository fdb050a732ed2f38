#pragma once
// State of the column design engine: the settings, the project's floor types,
// the record buffers, the floor tables of the level being designed and the
// alternatives of the last section search. One object is passed to every
// routine; the column program's window owns it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "colunex/engine/settings.h"
#include "shared/messages.h"
#include "shared/model/arquivos.h"
#include "shared/model/registros.h"
#include "shared/project.h"

namespace vz::colunex {

// Most repetitions of one floor type the column program takes from a header:
// far above any building, and small enough that every level walk stays short.
inline constexpr int32_t kMaxRepeticoes = 200;

// The main window's design options (check boxes).
struct OpcoesCalculo {
  bool momentozero = true;        // first-order moments taken as zero
  bool duasCamadas = false;       // CheckBox2 "Seções Retangulares com duas camadas."
  bool verificaCortante = false;  // CheckBox3 "Verifica cortante = 2M/ l"
  bool areaMinima360 = false;     // CheckBox4 "Ac >= 360 cm2"
  bool cobrimento30 = false;      // CheckBox5 "bw,h=30 cobr=4cm"
};

// Alternatives of the section search, one per section type tried (entries 1 to 5).
struct TResultadoBusca {
  int32_t nivel = 0;             // PISOREFERENCIA
  int32_t numAlternativas = 0;   // 5, or 1 with a fixed type
  std::array<int32_t, 6> tipo{};
  std::array<float, 6> taxa{};   // steel ratio, %
  std::array<float, 6> bw{}, h{}, blinha{}, hlinha{};
  std::array<float, 6> areaFerro{};  // cm²
  std::array<float, 6> forma{};      // formwork measure
  std::array<float, 6> volume{};     // m³
  std::array<float, 6> lambda{};
  std::array<float, 6> custo{};
  // True when the alternative's last trial passed: slenderness up to 94, steel
  // ratio up to per_max_pp, section designable.
  std::array<bool, 6> aceitavel{};
  // Alternatives by ascending cost among the acceptable ones, then the rejected
  // ones by ascending cost; equal costs in type order.
  std::array<int32_t, 6> ordem{};
};

// Cost given to an alternative whose last trial could not be designed at all.
inline constexpr float kCustoSemProjeto = 3.0e38f;

// Check of the settings the design divides by, done once per run.
enum class VerificacaoConfiguracao { Pendente, Valida, Invalida };

struct EstadoPilar {
  // Message routine: MensagemDeErro under NomeDaJanela in the message dialog; the
  // few warnings of the platform's plain box go to `caixa` (the same sink when null).
  MessageSink* mensagens = nullptr;
  MessageSink* caixa = nullptr;
  std::string MensagemDeErro;
  std::string NomeDaJanela;
  void MostraMsgErro();
  void MostraMsgComposta() { MostraMsgErro(); }
  void critica(std::string texto);  // text under "Critica do Detalhamento Pilares"
  void avisoPlataforma(const std::string& texto);

  // Project.
  std::string ObraEmUso;
  int32_t NumeroDePisos = 0;
  std::array<float, kMaxPisos + 1> PeDireito{};
  std::array<int32_t, kMaxPisos + 1> QtdRepete{};
  int32_t Numero_de_Pisos = 0;
  // Takes the project's header, its counts bounded (see kMaxRepeticoes).
  void defineObra(const std::string& obra, const CabecalhoObra& cab);

  // Settings and options. FYD in `cfg` is stored back by the bar choice.
  ConfiguracaoPilar cfg;
  bool configuracaoLida = false;
  VerificacaoConfiguracao configuracaoVerificada = VerificacaoConfiguracao::Pendente;
  // Checks the settings at the first design of a run and remembers the answer,
  // so that bad settings are told once per run, not once per column. False
  // while they are unusable.
  bool ConfiguracaoUtilizavel();
  // Starts a run (take-down, design of every column, one column again...): the
  // settings are checked again at its first design and each floor file is
  // parsed again, once, when first needed.
  void iniciaExecucao();
  OpcoesCalculo opcoes;
  float cobri_ppativo = 0;
  float espemaxppnbr = 0;
  // Bar-count limits of the section last detailed (at the largest spacing, the
  // minimum spacing and twice the minimum spacing).
  int32_t Qtd_fi_minimo = 0, Qtd_fi_maximo = 0, Qtd_fi_medio = 0;
  int32_t BITOLADEFINIDA = 0;

  // Record buffers.
  TPilarCalculo PILAR{};
  TPilarCalculo PILARant{};
  int32_t IndicePilar = 0;
  int32_t NR_PILAR = 0;

  // Floor tables of one floor (entry 0 unused).
  std::vector<TPontoCalculo> Pontos = std::vector<TPontoCalculo>(kMaxPontosModelo + 1);
  int32_t NumeroDePontos = 0;
  std::vector<TBarraCalculo> Barras = std::vector<TBarraCalculo>(kMaxBarrasModelo + 1);
  int32_t NumeroDeBarras = 0;
  int32_t primeira = 0;  // 99 = a floor file was missing or refused
  int32_t AlterouPontos = 0, AlterouBarras = 0;

  // Section search.
  int32_t PILARREFERENCIA = 0;
  int32_t PISOREFERENCIA = 0;
  int32_t achouPilar = -1, achouPilarUm = -1;
  TResultadoBusca PResult;
  int32_t TipoAtivo = 0, CustoAtivo = 0, PilarCalculada = 0;
  int32_t achouerro = 0;
  int32_t erro = 0;

  // Floor files parsed in this run, by floor type, with the size and time of
  // each file as it was read: a run over many columns parses each floor once,
  // and every load hands the tables a fresh copy of the parsed contents, never
  // tables that a routine changed (the outline builder turns bars round and
  // numbers nodes). A file whose size or time changed is parsed again.
  struct ArquivoCarregado {
    std::filesystem::path caminho;
    std::uintmax_t tamanho = 0;
    std::filesystem::file_time_type hora{};
  };
  struct PisoLido {
    bool valido = false;
    ArquivoCarregado pontos, barras;
    std::vector<TPontoCalculo> Pontos;  // as parsed, entry 0 unused
    std::vector<TBarraCalculo> Barras;
  };
  std::array<PisoLido, kMaxPisos + 1> pisosLidos;
  int64_t arquivosDePisoLidos = 0;  // node and bar files parsed so far
  void esqueceTabelas() {
    for (PisoLido& p : pisosLidos) p = PisoLido{};
  }
};

}  // namespace vz::colunex
