#pragma once
// Everything the beam program keeps between commands: the active project and
// its header, the option flags, materials and parameters, the saved sections
// of the active floor and the loaded floor's model with its open files. One
// object, owned by the main window.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shared/model/arquivos.h"
#include "shared/model/registros.h"
#include "shared/project.h"
#include "shared/recordfile.h"
#include "travex/engine/ArquivosViga.h"
#include "travex/engine/ConfigViga.h"

namespace vz::travex {

// Beam indexes the bars may name (ApelidoDaViga has 1200 entries).
constexpr int32_t kApelidos = 1200;

// The message routine's two buffers: a text of at most 255 characters and a
// title of at most 111. Longer texts are cut at a character boundary.
constexpr std::size_t kMaxMensagem = 255;
constexpr std::size_t kMaxNomeJanela = 111;
// `texto` (UTF-8) cut to at most `maxCaracteres` characters.
std::string cortaTexto(const std::string& texto, std::size_t maxCaracteres);

struct EstadoTravex {
  // Project.
  std::string ObraEmUso;
  CabecalhoObra Cabecalho;
  int32_t PisoAtivo = 1;
  int32_t PisoLido = 1;

  // Settings.
  OpcoesCalculo opcoes = OpcoesCalculo::padrao();
  MateriaisViga materiais;
  ParametrosViga parametros;
  bool materiaisLidos = false, parametrosLidos = false;
  float Esch = 0.0f, Escv = 0.0f, bwminimoviga = 0.0f;
  float Vfissura = 3.0f;
  int32_t AlterouFissura = 1;
  int32_t chamouDet = 0;
  // 1 until the first message has been shown or a floor has loaded cleanly.
  int32_t EPrimeiro = 1;
  // Message buffers of the message routine.
  std::string MensagemDeErro, NomeDaJanela;

  // False when the start-up stopped before loading a floor; the floor, beam
  // and run commands then stay disabled and `motivoParada` says why.
  bool arranqueCompleto = false;
  std::string motivoParada;

  // Saved sections of the active floor.
  SecoesGravadas secoes;

  // Model of the active floor (tables used from entry 1).
  std::vector<TPontoCalculo> Pontos = std::vector<TPontoCalculo>(std::size_t(kMaxPontosModelo) + 1);
  int32_t NumeroDePontos = 0;
  std::vector<TBarraCalculo> Barras = std::vector<TBarraCalculo>(std::size_t(kMaxBarrasModelo) + 1);
  int32_t NumeroDeBarras = 0;
  std::vector<int32_t> ApelidoDaViga = std::vector<int32_t>(kApelidos, 0);
  std::unique_ptr<TVigaCalculo> VigasPtr = std::make_unique<TVigaCalculo>();
  TVigaCalculo& Vigas = *VigasPtr;  // the active beam's record
  int32_t NumeroDeVigas = 0;
  int32_t primeiravalida = 0;
  int32_t VigaAtiva = 0;
  // Said on the screen of the active beam when its choice file did not fit it
  // and was passed over (empty otherwise).
  std::string notaEscolha;
  int32_t VaoAtivo = 0;
  int32_t primeira = 0;
  TPilarCalculo PILAR;
  int32_t NR_PILAR = 0;
  RecordFile ArquivoViga, ArquivoVigaAUX, ArquivoPilar;
  // The node and bar files as the floor load read them (a digest of each
  // file's bytes; nothing when the file was missing), to tell whether the
  // plan editor has written the floor's model again since: the beam and
  // node/column files are told by the open files themselves.
  struct ModeloLido {
    bool lido = false;
    std::optional<std::uint64_t> pontos, barras;
  } modeloLido;
  // Set when a command found the floor's model written again after the load
  // and stopped; cleared by the next load of a floor.
  bool modeloRegravado = false;

  // Horizontal actions of the frame files: frames of the two directions, the
  // beam numbers 1..1599 that have results (entry 1) and the one shown.
  int32_t numerodeporticosX = 0, numerodeporticosY = 0;
  std::vector<int32_t> NuVigaVento = std::vector<int32_t>(1600, 0);
  int32_t NuVgDoVento = 0;

  bool pisoFundacao() const { return PisoAtivo == Cabecalho.NumeroDePisos; }
  // Floor name for display (8-bit text as stored).
  std::string nomePiso(int piso) const {
    return piso >= 1 && piso <= kMaxPisos ? Cabecalho.NomePisos[std::size_t(piso)] : std::string();
  }
};

}  // namespace vz::travex
