// Reading the stage map: free text, then blocks of "<map_start>", a count
// and that many ship lines "kind,second", up to "<end>".
#pragma once

#include "game/play/ships/ship_manage.h"

// Appends the ship lines of the open data file to `map` and sets its count
// to the last block's. Reading is bounded: tokens longer than 127 characters
// are refused (a gap where a line was due, no lines where a count was due),
// numbers outside 32 bits do not parse, and the reading stops at the end of
// the file, at "<end>" and at "<end>" within a block that announced more
// lines than it holds, keeping the lines read so far.
void ReadShipMap(int handle, ShipMap& map);
