// Reading a JSON file of the data set through the kit's file layer, so that
// it may lie in a data archive as well as in a plain folder.
#pragma once

#include <string>

#include <picojson.h>

// Reads the whole file at `path` and parses it into `out`. A file that
// cannot be opened reads as empty text; a line's text ends at its first NUL
// byte. A parse error is not reported here:
// `out` is then null (even when the text began as a valid object), and
// whoever expects an object raises the type error.
void ReadJsonFile(picojson::value& out, const std::string& path);
