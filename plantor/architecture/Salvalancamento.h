#pragma once
// The floor-save dialog without its window: the state that says which floor
// and which records the writer writes, the texts the dialog shows, and the
// writer itself (the dialog's "Salva os Dados do Lançamento desta Obra"). The
// save command and the floor copy set the state, show the dialog and run
// Button2Click; the window (SalvalancamentoDialog) only shows these fields.
#include <cstdint>
#include <functional>
#include <string>

#include "plantor/PlantorState.h"
#include "plantor/architecture/ArquivosDeLancamento.h"
#include "shared/project.h"

namespace vz::plantor {

inline constexpr const char* kSalvandoPiso = "Aguarde... Salvando o Piso";
inline constexpr const char* kPisoSalvo = "Ok Dados do Piso Salvos ...";
inline constexpr const char* kPisoNaoSalvo = "Erro... Piso não foi Salvo";

class Salvalancamento {
 public:
  // Writer state; kept between saves.
  int32_t PisoDestino = 1;        // floor whose files are written
  int32_t PisoAtual = 1;          // floor number in the file names (copied from PisoDestino)
  int32_t copiaarquiterura = 0;   // 1: write the header and the architecture files into `projeto`
  int32_t salvaArquitetura = 0;   // the writer's copy of copiaarquiterura
  int32_t NuBarrasVigaDestino = 0;
  int32_t numerojanelasDestino = 0;
  int32_t NumeroDeVigasDestino = 0;
  int32_t nuvinculosDestino = 0;
  int32_t NumeroDeLajesDestino = 0;

  // What the window shows (UTF-8).
  std::string Edit1;   // project code
  std::string Edit29;  // name of the floor being written
  std::string Edit2;   // status line
  bool AniIndicator1 = false;  // busy animation running
  bool visivel = false;

  // Called whenever a shown field changes, so the window can refresh.
  std::function<void()> aoMudar;

  // The project code in Edit1, PisoAtual := PisoDestino and that floor's name
  // (from the project header `cab`) in Edit29.
  void FormCreate(const std::string& obra, const CabecalhoObra& cab);
  void Show();
  // The writer: every file of floor PisoDestino as the state directs. Shows
  // "Ok Dados do Piso Salvos ..." and returns true when all were written;
  // otherwise the status line says the floor was not saved, `erro` names the
  // file and no file of the floor has changed. Closes the dialog either way.
  bool Button2Click(PlantorState& st, const std::string& obra, int32_t tipochamada, const CabecalhoObra& cab,
                    const ZoomDoPiso& zoom, std::string* erro = nullptr,
                    const std::function<void()>& processaMensagens = {});
  void Button3Click();  // "Fim": closes

 private:
  void mudou() {
    if (aoMudar) aoMudar();
  }
};

}  // namespace vz::plantor
