#pragma once
// Display colours and screen calibration: stepping the colour settings
// through the 16-colour palette, the background toggle, writing cor.par and
// resotela.par in the formats the start-up reads, and the calibration of the
// aspect factor `multiplicador`. Plain code; the settings panels of the main
// window call it.
#include <cstdint>
#include <optional>
#include <string>

#include "plantor/shell/ConfigInicial.h"
#include "shared/viewport.h"

namespace plantor {

// Index rows of the colour panel: "+" gives the next palette entry (15 wraps
// to 0), "-" the previous one (0 wraps to 15).
int32_t proximaCor(int32_t indice);
int32_t corAnterior(int32_t indice);
// Background row (1 white, 0 black): "+" and "-".
int32_t fundoMais(int32_t corfundo);
int32_t fundoMenos(int32_t corfundo);

// cor.par as it is written: nine colour lines "%d\n", deltaylupa "%lf\n",
// then the label mode 1, 2 or 3 ("%d\n"); no mode line when `modo` is none
// of them (no label button checked).
std::string textoCorPar(const CoresPlanta& c, int32_t modo);
bool gravaCorPar(const std::string& caminho, const CoresPlanta& c, int32_t modo, std::string* erro = nullptr);

// resotela.par: height and width "%d\n", then multiplicador, DeltaZoom and
// DeltaZoomINOUT "%10.5lf\n".
std::string textoResoTela(const ResoTela& r);
bool gravaResoTela(const std::string& caminho, const ResoTela& r, std::string* erro = nullptr);

// The step of the calibration panel as typed (decimal comma): nothing when
// the text is not a number.
std::optional<double> passoCalibracao(const std::string& texto);

// The start-up window for an aspect factor: Limitey 10000, Limitex
// multiplicador x 10000, window (0, 0)-(Limitex, 10000) when SetUniverso
// takes it. Limitex and Limitey are set in any case, as the start-up does.
bool aplicaMultiplicador(vz::Viewport& v, double multiplicador, double& Limitex, double& Limitey);

// "Ok" of the calibration: the view steps from the window height in pixels,
// divided on integers (768 gives 12 and 6, 1080 gives 16 and 8).
struct PassosVista {
  double DeltaZoom = 0, DeltaZoomINOUT = 0;
};
PassosVista passosDaAltura(int32_t altura);

// Critique of a step text that is not a number (UTF-8).
inline constexpr const char* kCriticaEntrada = " Crítica da entrada de dados ";
inline constexpr const char* kMsgPassoInvalido = " Passo de Ajuste inválido. Informe um número, por exemplo 0,001";

}  // namespace plantor
