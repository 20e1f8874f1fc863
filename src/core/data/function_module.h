#pragma once
// Stateless helpers shared by several parts of the program.
#include <QString>

namespace FunctionModule {

// Standard-alphabet Base64 of the low 8 bits of each code point, without "=" padding or line breaks.
QString Base64(const QString& text);

} // namespace FunctionModule
