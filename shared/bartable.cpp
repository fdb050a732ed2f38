/*
 * Keeps bar names and areas in parallel tables read with one index, which entradaTabFerro builds
 * from a row and a position.
 */
#include "shared/bartable.h"

#include <cmath>

namespace vz {

const char tabferro[kTabFerroEntradas][5] = {
    "6,3", "8,0",  "10,0", "12,5", "16,0", "20,0", "22,5", "25,0", "28,5", "50,0",
    "1/4", "5/16", "3/8",  "1/2",  "5/8",  "3/4",  "7/8",  "1",    "9/8",  "2",
    "3,4", "4,2",  "4,6",  "5,0",  "6,0",  "6,3",  "8,0",  "10,0", "0",    "0",
    "",    ""};

const float areatabferro[kTabFerroEntradas] = {
    0.3117f, 0.5027f, 0.7854f, 1.2272f, 2.0106f, 3.1416f, 3.9761f, 4.9087f, 6.4108f, 19.635f,
    0.3167f, 0.4948f, 0.7126f, 1.2668f, 1.9793f, 2.6508f, 3.8975f, 5.0675f, 6.413f,  19.635f,
    0.0908f, 0.1385f, 0.1662f, 0.1963f, 0.2827f, 0.3117f, 0.5027f, 0.7854f, 0.0f,    0.0f,
    0.0f,    0.0f};

int entradaTabFerro(int linha, int posicao) {
    if (linha < 0 || linha > 2 || posicao < 0 || posicao >= kTabFerroLinha) return -1;
    // Row 2, position 3 gives entry 23: name 5,0 and area 0.1963.
    return linha * kTabFerroLinha + posicao;
}

float diametroDaBarra(float area) {
    // An area of 0.7854 comes to about 1.0 under the root, so 1.0 cm, matching the name 10,0.
    return static_cast<float>(std::sqrt(static_cast<double>(area) * 1.2732365));
}

}  // namespace vz
