#pragma once

#include <QStringList>

namespace nimbrel {

// What both programs do first: harden the process and drop a time zone that names no file,
// which could otherwise block the start for good.
void PrepareProcess();

// The arguments after the program name, long options spelled out with two dashes.
QStringList ArgumentsOf(int argc, char** argv);

}  // namespace nimbrel
