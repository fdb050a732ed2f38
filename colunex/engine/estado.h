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
  std::array<int32_t, 6> ordem{};    // alternatives by ascending cost
};

// Cost given to an alternative whose last trial could not be designed at all.
inline constexpr float kCustoSemProjeto = 3.0e38f;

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
  void defineObra(const std::string& obra, const CabecalhoObra& cab);

  // Settings and options.
  ConfiguracaoPilar cfg;
  bool configuracaoLida = false;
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

  // Which floor files the tables now hold (size and time of each), so that a run
  // over many columns of a level parses them once.
  struct ArquivoCarregado {
    std::filesystem::path caminho;
    std::uintmax_t tamanho = 0;
    std::filesystem::file_time_type hora{};
  };
  ArquivoCarregado pontosCarregados, barrasCarregadas;
  void esqueceTabelas() { pontosCarregados = {}, barrasCarregadas = {}; }
};

}  // namespace vz::colunex
