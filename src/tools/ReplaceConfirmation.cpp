/*
 * Gets the user's consent before a target with rows is emptied. Returning normally means consent;
 * refusal is an exception, so a caller cannot continue by overlooking a result. The question goes
 * to the given stream and the answer comes from standard input.
 */
#include "tools/ReplaceConfirmation.h"

#include <QByteArray>
#include <stdexcept>
#include <unistd.h>

namespace tools {

namespace {

bool answeredYes()
{
    QByteArray line;
    for (int c; (c = std::fgetc(stdin)) != EOF && c != '\n';)
        line.append(char(c));
    // Spaces and case do not matter: " Ja " counts as yes. An empty line or end of input counts as
    // no.
    const QByteArray answer = line.trimmed().toLower();
    return answer == "j" || answer == "ja";
}

} // namespace

void confirmReplace(const QString& target, const QStringList& filled, bool yes, std::FILE* prompt)
{
    if (yes)
        return;
    const QString holds = filled.join(QStringLiteral(", "));
    // Without a terminal nobody can be asked, so input from a pipe is never taken as an answer.
    if (!isatty(STDIN_FILENO))
        throw std::runtime_error(QStringLiteral("Das Ziel enthält Daten (%1). --replace leert alle Tabellen des "
                                                "Ziels; ohne Terminal für die Rückfrage ist dafür --yes nötig. "
                                                "Nichts kopiert.")
                                     .arg(holds)
                                     .toStdString());
    std::fprintf(prompt,
                 "Das Ziel %s enthält Daten (%s).\n--replace leert vor dem Kopieren alle Tabellen des Ziels. "
                 "Fortfahren? [j/N] ",
                 target.toUtf8().constData(), holds.toUtf8().constData());
    std::fflush(prompt);
    if (!answeredYes())
        throw std::runtime_error("Abgebrochen: nichts kopiert, das Ziel ist unverändert.");
}

} // namespace tools
