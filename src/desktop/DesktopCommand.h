#pragma once

#include <QString>

namespace desktop {

// The `Exec` line of a desktop entry as a command template: the file and URL codes %f, %F, %u and %U become
// the target's placeholder "%s", "%%" becomes "%", every other field code is dropped.
QString CommandTemplateFromExec(const QString& exec);

} // namespace desktop
