// Reading the stage map: free text, then blocks of "<map_start>", a count
// and that many ship lines "kind,second", up to "<end>".
#pragma once

#include "game/play/ships/ship_manage.h"

// Appends the ship lines of the open data file to `map` and sets its count
// to the last block's. Reading is bounded: a token is read as its first 127
// characters at most, a number outside 32 bits does not parse (a count that
// does not parse gives no lines, a line that does not parse is a gap), and
// the reading stops at the end of the file, keeping the lines read so far,
// and at an "<end>" outside a block. Inside a block "<end>" is one more line
// (a gap), so a block that announced more lines than it holds reads on to
// the end of the file.
void ReadShipMap(int handle, ShipMap& map);
