#pragma once
// Detailing of a designed column on one level: section outline and properties,
// longitudinal steel, the three bar-count limits of the section, bars and
// stirrups, the second stirrup set, and the record written back. Also the two
// walks over every column of the building: the collar (a level where the column
// stands but was not detailed, and the foundation level, take the section of
// the level above) and the starter bars (each level's starters cut to the bar
// count of the level above).
#include <cstdint>
#include <string>

#include "colunex/engine/estado.h"
#include "shared/recordfile.h"

namespace vz::colunex {

// Empty when the dimensions of `p` make a section of type `tipo` that can be
// detailed and drawn (finite, positive, the flanges wider and taller than the
// web); otherwise the critique, naming the column.
std::string CriticaSecao(const TPilarCalculo& p, int32_t tipo);

// Details PILAR (record PILARREFERENCIA of the level whose working file is
// `ArquivoPilar`, open for reading and writing) as a section of type `tipo`.
// The floor tables of that level must be loaded (CarregaPiso). Returns 0 when
// the record was detailed and written (Detalhado 1); otherwise the record is
// not written and the critique names the column: the outline failed (erro, 99),
// the dimensions are unusable (1), the steel or the bars could not be chosen
// (99), or the record could not be written (99).
int32_t CalcDetPilar(EstadoPilar& st, int32_t tipo, RecordFile& ArquivoPilar);

// Loads the floor of level `nivel`, reads record `registro` of its working copy
// into PILAR and details it with the section type it holds. Same results as
// CalcDetPilar; 99 with a message when the level, the record or the floor
// files are missing. The entry point of the runs that detail one column.
int32_t DetalhaPilarNoNivel(EstadoPilar& st, int32_t nivel, int32_t registro);

// Collar: walks every column from the top level down and details a level
// where the column stands but is not detailed, and the foundation level, with
// the section and bar diameter of the level above (the bar count is raised to
// that level's count). All level files are opened first: a missing one is
// named and nothing changes. Leaves PILARREFERENCIA at the last column detailed
// and BITOLADEFINIDA at the last code set. The closing message is the
// command's.
void RotinaDetalhaPescoco(EstadoPilar& st);

// Starter bars: walking each column from the top level down, a detailed level
// whose bar count exceeds the detailed level above it gets that level's count
// as its starter bars (QtdEsperas). Levels where the column does not stand are
// passed over. A missing level file is named and nothing changes.
void CortaEsperas(EstadoPilar& st);

}  // namespace vz::colunex
