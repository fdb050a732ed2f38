#pragma once
// Scaling of the imported drawing to metres, its base point, and the
// adjustment that moves the drawing to a picked origin.
//
// The scaling multiplies every coordinate by the ratio of a typed length to
// the distance of two picked snap points, rounded to the millimetre. The
// adjustment shifts the drawing so that a reference point becomes the
// origin; the base point uses it to give one picked point typed coordinates.
//
// Both move only the drawing: columns, beams, slabs and openings would be
// left behind, so both are refused while the floor holds any of them. The
// auxiliary lines move with the drawing, and the snap points made from their
// crossings are kept, moved with them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "plantor/PlantorState.h"
#include "plantor/architecture/EscolhaDePontos.h"

namespace vz::plantor {

inline constexpr const char* kCriticaJaHaPilares = " Já há Pilares Nesta Arquitetura.";
inline constexpr const char* kCriticaJaHaVigas = " Já há Vigas Nesta Arquitetura.";
inline constexpr const char* kCriticaJaHaLajes = " Já há Lajes Nesta Arquitetura.";
inline constexpr const char* kCriticaJaHaAberturas = " Já há Portas ou Janelas Nesta Arquitetura.";
inline constexpr const char* kCriticaMedidaZero = " Medida do segmento deve ser maior que zero.";
inline constexpr const char* kCriticaMedidaInvalida =
    " Medida do segmento inválida: informe o comprimento em metros, por exemplo 5,00.";
inline constexpr const char* kCriticaSegmentoNulo =
    " Os dois pontos do segmento coincidem: escolha outro segmento.";
inline constexpr const char* kCriticaSemSegmento = " Selecione os dois pontos do segmento.";
inline constexpr const char* kCriticaEscalaInvalida =
    " A escala resultante levaria o desenho a coordenadas inválidas: escolha outro segmento.";
inline constexpr const char* kCriticaArquiteturaNaoEscalonada = " Arquitetuna ainda não foi escalonada";
inline constexpr const char* kCriticaSemPontoBaseEscolhido = " Selecione no desenho o Ponto Base.";
inline constexpr const char* kCriticaCotaInvalida =
    " Cota do Ponto Base inválida: informe X e Y em metros, por exemplo 0,00.";

inline constexpr const char* kPromptPrimeiroPontoEscala =
    "Selecione o primeiro Ponto do segmento, com comprimento conhecido.";
inline constexpr const char* kPromptEscalonada = "A Arquitetura foi Escalonada com sucesso.";
inline constexpr const char* kPromptPontoBase =
    " Selecione um Ponto que saiba o Valor da Cota X e Y até estrema Esquerda ";

// The largest length or coordinate a user may type, in metres.
inline constexpr double kMaiorMedida = 100000.0;

// Millimetre rounding: floor(v x 1000 + 0.5) / 1000.
double ArredondaMilimetro(double v);

// The critique naming the first kind of element the floor holds (columns,
// beams, slabs, openings in that order); nullptr when it holds none.
const char* CriticaElementos(const PlantorState& st);

// A length or coordinate as typed: decimal comma, within kMaiorMedida.
// Nothing when the text is empty, not a number, infinite or absurdly large.
std::optional<double> MedidaDigitada(std::string_view texto);

// What the scaling and the adjustment borrow from the window.
struct GanchosEscala {
  std::function<void()> processaMensagens;
  // Fit: canvas size into st.vista, then Limitex/Limitey and the world
  // window; when empty AjustaVistaAoDesenho(st) is run.
  std::function<void()> ajustaVista;
  // The length field of the scaling (Edit15): written by the automatic
  // scaling of the adjustment, text in Windows-1252.
  std::function<void(const std::string&)> campoComprimento;
};

// "Escala" tool (Image17): refused (critique shown, false) while the floor
// holds elements; otherwise arms the scaling with both points cleared.
bool IniciaEscala(PlantorState& st, int32_t& escalona, PontosEscolhidos& p);

enum class ResultadoEscala {
  Escalonado,
  Recusado,          // critique shown; armed, points kept
  PontosDescartados  // critique shown; the two points coincide and were cleared
};

// "Escalona A Arquitetura" (Button17): scales the whole drawing by the typed
// length over the distance of snap points p.pontodxf1 and p.pontodxf2. On
// success escalona, both points := 0, desenhoescalonado := 1, the snap points
// and lines are ordered and the view is fitted.
ResultadoEscala EscalonaArquitetura(PlantorState& st, std::string_view comprimento, int32_t& escalona,
                                    PontosEscolhidos& p, const GanchosEscala& g = {});

// The scaling itself by factor f (> 0, finite), no checks: every drawing
// coordinate, extent and auxiliary line x f rounded to the millimetre, radii
// x f, then snap points and lines ordered and the view fitted.
void AplicaEscala(PlantorState& st, double f, const GanchosEscala& g = {});

// "Informe o Ponto Base deste Piso" (Button120): false without a drawing
// (nothing said) or with a critique; true when the pick is armed.
bool ArmaPontoBase(PlantorState& st, int32_t& informaPontoBase, PontosEscolhidos& p);

// "Confirma o Ponto Base" (Button122): the typed coordinates of the picked
// base point; the drawing is moved so that the point lands on them.
// PontoBaseInformado := 1 and informaPontoBase := 0 on success.
bool ConfirmaPontoBase(PlantorState& st, std::string_view textoX, std::string_view textoY,
                       int32_t& informaPontoBase, PontosEscolhidos& p, const GanchosEscala& g = {});

// The adjustment (AjustaDxf): the drawing and its auxiliary lines move by
// minus (rx, ry), the snap points are rebuilt (those of auxiliary-line
// crossings moved with their lines), the view is fitted, LeuDxf := 1, the
// automatic scaling of the scale layer runs on a drawing not scaled yet,
// and the snap points end ordered. False (critique shown, nothing changed) while the floor holds
// elements or when the snap points would not fit.
bool AjustaDxf(PlantorState& st, double rx, double ry, PontosEscolhidos& p, const GanchosEscala& g = {});

// The automatic scaling from the scale layer: its first and last line ends
// and its first text as the length. Nothing when the layer, its line or its
// text is missing or the text is no length; true when the drawing was scaled.
bool EscalaAutomatica(PlantorState& st, PontosEscolhidos& p, const GanchosEscala& g = {});

}  // namespace vz::plantor
