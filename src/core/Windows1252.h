#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace core {

// The Windows code page 1252, which older configuration files were written in. The five bytes the code page
// leaves undefined map to the C1 control characters of the same value, as Windows does, so every byte
// sequence reads and writes back unchanged.
namespace Windows1252 {

QString decode(const QByteArray& bytes);
// Empty when the text holds a character the code page cannot express.
std::optional<QByteArray> encode(const QString& text);

} // namespace Windows1252

} // namespace core
