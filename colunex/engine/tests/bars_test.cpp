#include <gtest/gtest.h>

#include "colunex/engine/bars.h"
#include <cstdlib>
#include <limits>

#include "shared/bartable.h"
#include "shared/checked.h"

using namespace vz::colunex;

namespace {

ConfigBitola config(std::initializer_list<int> principais, std::initializer_list<int> estribos) {
  ConfigBitola c;
  for (int p : principais) c.BitolasPrincPilar[p] = 1;
  for (int p : estribos) c.BitolasSecunPilar[p] = 1;
  c.esp_max_pp = 40;
  c.AcoPrincPilar = 50;
  c.AcoSecunPilar = 60;
  c.FCKPilar = 250.0f / 1400.0f;
  return c;
}

EntradaBitola retangulo(float As, float bw, float h) {
  EntradaBitola e;
  e.As = As;
  e.L = 2.8f;
  e.tipo = 1;
  e.qtdMaxima = 10;
  e.qtdMinima = 4;
  e.qtdMedia = 6;
  e.bw = bw;
  e.h = h;
  e.cobrimento = 2.5;
  e.Area = bw * h;
  return e;
}

}  // namespace

TEST(TabFerro, RowsAndDiameters) {
  EXPECT_STREQ(vz::tabferro[vz::entradaTabFerro(0, 3)], "12,5");
  EXPECT_STREQ(vz::tabferro[vz::entradaTabFerro(1, 1)], "5/16");
  EXPECT_STREQ(vz::tabferro[vz::entradaTabFerro(2, 3)], "5,0");
  EXPECT_FLOAT_EQ(vz::areatabferro[vz::entradaTabFerro(0, 5)], 3.1416f);
  EXPECT_EQ(vz::areatabferro[28], 0.0f);
  EXPECT_EQ(vz::entradaTabFerro(3, 0), -1);
  EXPECT_EQ(vz::entradaTabFerro(0, 10), -1);
  EXPECT_NEAR(vz::diametroDaBarra(0.1963f), 0.49994f, 1e-5);
  EXPECT_NEAR(vz::diametroDaBarra(3.1416f), 2.0f, 1e-4);
}

TEST(EscolheBitola, RectangularWorkedCase) {
  // 4.0 cm² of 12.5 mm bars: 4 bars; 5.0 mm stirrups every 15 cm (12 x 1.25), 18 of them.
  auto r = EscolheBitola(retangulo(4.0f, 20, 40), config({3}, {3}));
  ASSERT_EQ(r.erro, 0) << r.mensagem;
  EXPECT_EQ(r.BitolaFerro, 3);
  EXPECT_EQ(r.QtdFerros, 4);
  EXPECT_EQ(r.CodigoFerro, 81);
  EXPECT_FLOAT_EQ(r.ComprFerro, 348.0f);  // ceil(280 + 54 x 1.25)
  EXPECT_FLOAT_EQ(r.espemaxppnbr, 40.0f);
  EXPECT_EQ(r.BitolaEstribo, 3);
  EXPECT_EQ(r.EspacEstribo, 15);
  EXPECT_EQ(r.QtdEstribos, 18);
  EXPECT_FLOAT_EQ(r.AreaEstribo, 1.31f);     // ceil(100 x 0.1963 x 100 / 15) / 100
  EXPECT_FLOAT_EQ(r.ComprEstribo, 110.0f);   // 109.7 up to a multiple of 5
  EXPECT_FLOAT_EQ(r.ComprEstribo2, 0.0f);
  EXPECT_NEAR(r.FYD, 4.3478f, 1e-4);
  EXPECT_TRUE(r.aviso.empty());
}

TEST(EscolheBitola, BarCounts) {
  struct Caso {
    const char* nome;
    float As, bw, h;
    int32_t minima, media, maxima, definida, unidade;
    std::initializer_list<int> permitidas;
    int32_t bitola, qtd;
  };
  const Caso casos[] = {
      // Even count, at least 4 on a rectangle: 3 bars of 12.5 become 4.
      {"evenAndFour", 3.0f, 20, 40, 4, 6, 10, 0, 0, {3}, 3, 4},
      // 5 bars round up to 6.
      {"roundUpEven", 5.5f, 20, 40, 4, 6, 10, 0, 0, {3}, 3, 6},
      // 20 x 60 with spacing 40: 4 bars leave 60 cm between them: 2 x (ceil(60/40) + 1) = 6.
      {"longFace", 3.0f, 20, 60, 4, 8, 10, 0, 0, {3}, 3, 6},
      // bw over the spacing adds 2 x floor(bw / esp): 50 x 100 gives 8 + 2.
      {"wideFace", 3.0f, 50, 100, 4, 12, 14, 0, 0, {3}, 3, 10},
      // Raised to the smallest count.
      {"minimumCount", 3.0f, 20, 40, 8, 8, 10, 0, 0, {3}, 3, 8},
      // Automatic: the smallest diameter within the preferred count wins (10 mm: 6 bars).
      {"smallestFirst", 4.5f, 20, 40, 4, 6, 10, 0, 0, {2, 3, 4}, 2, 6},
      // 8 mm would need 10 bars > 6: the walk goes on to 10 mm.
      {"nextWhenTooMany", 4.6f, 20, 40, 4, 6, 10, 0, 0, {1, 2, 3}, 2, 6},
      // Forced -1 starts at position 1; -99 at position 0.
      {"forcedOne", 1.0f, 20, 40, 4, 6, 10, -1, 0, {0, 1, 2}, 1, 4},
      {"forced99", 1.0f, 20, 40, 4, 6, 10, -99, 0, {0, 1, 2}, 0, 4},
      // Forced 8 mm needs 12 bars > 10: replaced by the next larger allowed one.
      {"forcedTooMany", 6.0f, 20, 40, 4, 6, 10, -1, 0, {1, 2, 3}, 2, 8},
      // Inch row with UnitAcoPilar 2: 1/2" (1.2668) x 4.
      {"inchRow", 4.5f, 20, 40, 4, 6, 10, 0, 2, {3}, 3, 4},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    auto e = retangulo(c.As, c.bw, c.h);
    e.qtdMinima = c.minima;
    e.qtdMedia = c.media;
    e.qtdMaxima = c.maxima;
    e.bitolaDefinida = c.definida;
    auto cfg = config({}, {3});
    for (int p : c.permitidas) cfg.BitolasPrincPilar[p] = 1;
    cfg.UnitAcoPilar = c.unidade;
    auto r = EscolheBitola(e, cfg);
    ASSERT_EQ(r.erro, 0) << r.mensagem;
    EXPECT_EQ(r.BitolaFerro, c.bitola);
    EXPECT_EQ(r.QtdFerros, c.qtd);
  }
}

TEST(EscolheBitola, NoArrangement) {
  // 12.5 mm needs 8 bars: above the preferred 6 but within the largest 10.
  auto e = retangulo(9.0f, 20, 40);
  auto r = EscolheBitola(e, config({3}, {3}));
  EXPECT_EQ(r.erro, 99);
  EXPECT_EQ(r.mensagem, "Diminuir o espacamento minimo ou Aumentar lista de Bitolas");
  EXPECT_EQ(r.CodigoFerro, 0);
  EXPECT_EQ(r.QtdFerros, 0);
  // Forced mode accepts up to the largest count.
  e.bitolaDefinida = -3;
  r = EscolheBitola(e, config({3}, {3}));
  EXPECT_EQ(r.erro, 0);
  EXPECT_EQ(r.QtdFerros, 8);
  // Above the largest count in any mode.
  e = retangulo(20.0f, 20, 40);
  r = EscolheBitola(e, config({3}, {3}));
  EXPECT_EQ(r.erro, 99);
  EXPECT_EQ(r.mensagem, "Aumentar a lista de Bitolas para Pilares ou alterar espacamento minimo ");
  // No allowed stirrup of a real size (positions 8 and 9 of the wire row are empty).
  r = EscolheBitola(retangulo(4.0f, 20, 40), config({3}, {8, 9}));
  EXPECT_EQ(r.erro, 99);
  EXPECT_EQ(r.QtdFerros, 0);
}

TEST(EscolheBitola, ZeroAreaWritesNothing) {
  auto r = EscolheBitola(retangulo(0.0f, 20, 40), config({3}, {3}));
  EXPECT_EQ(r.erro, -1);
  EXPECT_EQ(r.CodigoFerro, 0);
}

TEST(EscolheBitola, StirrupShapes) {
  // T section 20/60 x 15/50, cover 2.5, 5.0 mm wire: hooks 2 x (5 + 4.7124) x 0.49994 = 9.711.
  EntradaBitola e = retangulo(8.0f, 20, 15);
  e.tipo = 3;
  e.blinha = 60;
  e.hlinha = 50;
  e.Area = 1600;
  e.qtdMedia = 12;
  e.qtdMaxima = 16;
  auto r = EscolheBitola(e, config({3}, {3}));
  ASSERT_EQ(r.erro, 0);
  EXPECT_FLOAT_EQ(r.ComprEstribo, 130.0f);   // 2 x 15 + 2 x 45 + 9.71 = 129.7
  EXPECT_FLOAT_EQ(r.ComprEstribo2, 140.0f);  // 2 x 55 + 2 x 10 + 9.71 = 139.7
  // Circle of 30: 3.1416 x 25 + 9.71 = 88.25 -> 90.
  e = retangulo(4.0f, 30, 0);
  e.tipo = 5;
  e.Area = 706.86f;
  r = EscolheBitola(e, config({3}, {3}));
  ASSERT_EQ(r.erro, 0);
  EXPECT_FLOAT_EQ(r.ComprEstribo, 90.0f);
  EXPECT_FLOAT_EQ(r.ComprEstribo2, 0.0f);
  // Grade 39 or less stirrup steel: 21 diameters limit the spacing (12.5 mm: 26 cm > 20).
  auto cfg = config({3}, {3});
  cfg.AcoSecunPilar = 25;
  r = EscolheBitola(retangulo(1.0f, 25, 40), cfg);
  EXPECT_EQ(r.EspacEstribo, 20);
  cfg.AcoSecunPilar = 60;
  r = EscolheBitola(retangulo(1.0f, 25, 40), cfg);
  EXPECT_EQ(r.EspacEstribo, 15);  // floor(12 x 1.25)
}

TEST(EscolheBitola, ShearCheck) {
  // M = 20000 tf.cm over 2.8 m on 20 x 40: V = 142857 kgf, demand 4.5508 cm²/m > 1.31.
  auto e = retangulo(4.0f, 20, 40);
  e.MomentoBw = 20000;
  e.MomentoH = 100;
  auto cfg = config({3}, {3});
  auto r = EscolheBitola(e, cfg);
  EXPECT_FLOAT_EQ(r.AreaEstribo, 1.31f);
  EXPECT_EQ(r.EspacEstribo, 15);
  EXPECT_EQ(r.aviso, "armadura do cortante V=2M/L maior que estribo pilar");
  cfg.verificaCortante = true;
  r = EscolheBitola(e, cfg);
  EXPECT_NEAR(r.AreaEstribo, 4.5508f, 1e-3);
  EXPECT_EQ(r.EspacEstribo, 4);   // trunc(19 / 4.5508)
  EXPECT_EQ(r.QtdEstribos, 18);   // keeps the count of the plain spacing
  EXPECT_TRUE(r.aviso.empty());
}

TEST(EscolheBitola, ExtremeRecordValuesGiveBoundedCounts) {
  // Values a damaged record can hold: every count derived from them is held
  // (no float-to-int overflow, no count stepped past the int range).
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Caso {
    const char* nome;
    float As, L, bw, h;
    int32_t bitolaDefinida;
  } casos[] = {
      {"As 3e38", 3e38f, 2.8f, 20, 40, 0},
      {"As inf", inf, 2.8f, 20, 40, 0},
      {"pe-direito 1e30", 4.0f, 1e30f, 20, 40, 0},
      {"altura 1e30", 4.0f, 2.8f, 20, 1e30f, 0},
      {"largura NaN", 4.0f, 2.8f, nan, 40, 0},
      {"bitola forcada INT_MIN", 4.0f, 2.8f, 20, 40, INT32_MIN},
      {"bitola forcada -INT_MAX", 4.0f, 2.8f, 20, 40, -INT32_MAX},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EntradaBitola e = retangulo(c.As, c.bw, c.h);
    e.L = c.L;
    e.bitolaDefinida = c.bitolaDefinida;
    e.qtdMaxima = e.qtdMedia = INT32_MAX;
    const auto r = EscolheBitola(e, config({3, 9}, {3}));
    EXPECT_LE(std::abs(int64_t(r.QtdFerros)), 4 * int64_t(vz::kLimiteContagem));
    EXPECT_LE(std::abs(int64_t(r.QtdEstribos)), int64_t(vz::kLimiteContagem));
    EXPECT_LE(std::abs(int64_t(r.EspacEstribo)), int64_t(vz::kLimiteContagem));
  }
  LimitesBarras l;
  ASSERT_TRUE(LimitesDeBarras(4, 1e30f, 1e30f, 3e38f, 3e38f, 2.5, 40, 10, l));
  EXPECT_GT(l.maximo, 0);
  ASSERT_TRUE(LimitesDeBarras(5, nan, 0, 0, 0, 2.5, 40, 10, l));
}

TEST(LimitesDeBarras, CountsBySectionType) {
  LimitesBarras l;
  ASSERT_TRUE(LimitesDeBarras(1, 20, 20, 0, 0, 2.5, 40, 10, l));
  EXPECT_EQ(l.minimo, 4);
  EXPECT_EQ(l.maximo, 4);
  EXPECT_EQ(l.medio, 4);
  // 20 x 60: faces of 15 and 55 cm; at 10 cm: 4 + 0 + 2 x floor(4.5) = 12.
  ASSERT_TRUE(LimitesDeBarras(1, 20, 60, 0, 0, 2.5, 40, 10, l));
  EXPECT_EQ(l.minimo, 4);
  EXPECT_EQ(l.maximo, 12);
  EXPECT_EQ(l.medio, 6);
  // Circle of 20 at 40: trunc(62.83 / 40) = 1, raised to 4.
  ASSERT_TRUE(LimitesDeBarras(5, 20, 0, 0, 0, 2.5, 40, 10, l));
  EXPECT_EQ(l.minimo, 4);
  EXPECT_EQ(l.maximo, 6);
  EXPECT_EQ(l.medio, 3);
  EXPECT_FALSE(LimitesDeBarras(0, 20, 20, 0, 0, 2.5, 40, 10, l));
  EXPECT_FALSE(LimitesDeBarras(1, 20, 20, 0, 0, 2.5, 40, 0, l));
}
