/*
 * Maps a colour number to its name; entries 8 to 15 are the brighter forms of 0 to 7.
 */
#include "summary/ColorNames.h"

const std::array<std::string_view, 16> ColorNameTable = {
    "Black",       "Blue",           "Green",        "Cyan",
    "Red",         "Magenta",        "Brown",        "Gray",
    "Light Black", "Bright Blue",    "Bright Green", "Bright Cyan",
    "Bright Red",  "Bright Magenta", "Yellow",       "White"};
