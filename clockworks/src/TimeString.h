#pragma once

#include <string>

// The text the timer and alert pages show for a time.
std::string FormatEngineTime(double t);
