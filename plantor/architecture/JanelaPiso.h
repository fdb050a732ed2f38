#pragma once
// The floor commands (save, load, save on close) work on the plan editor's
// state; the main window owns it and the dialogs, hands them in with what it
// keeps itself, and reacts through the callbacks: markers, redraw, command reset.
#include <cstdint>
#include <functional>
#include <string>

#include "shared/messages.h"

namespace vz::plantor {

// What the main window lends the floor commands.
struct JanelaPiso {
  std::string ObraEmUso;
  int32_t tipochamada = 0;
  // The window's zoom steps, saved in the floor header and read back with it.
  double* DeltaZoom = nullptr;
  double* DeltaZoomINOUT = nullptr;
  // The message dialog (one "Ok" button).
  MessageSink* mensagens = nullptr;
  // The canvas Image1 in whole pixels, for the view reset after a load.
  int32_t larguraCanvas = 0;
  int32_t alturaCanvas = 0;

  std::function<void()> processaMensagens;  // pending window messages
  std::function<void()> mostraSalvo;        // saved marker Image101 shown, unsaved Image100 hidden
  std::function<void()> novosBitmaps;       // Image1 and CopiaImage1 replaced at the canvas size
  std::function<void()> redesenha;          // the plan renderer (Image3)
  std::function<void()> limpaComandos;      // comando, eliminax, informaPontoBase := 0; LimpaComandos
};

}  // namespace vz::plantor
