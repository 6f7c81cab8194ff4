/*
 * Looks up the System Information program in two registry values and starts it through a
 * caller-supplied ProgramStarter. SystemInformationProgram returns the PATH value unchecked when
 * it can be read; otherwise it joins the MSINFO folder value with MSINFO32.EXE and returns that
 * path only if the file exists.
 */
#include "about/SystemInformation.h"

#include "platform/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace about {

namespace {

const QString kRoot = QStringLiteral("HKEY_LOCAL_MACHINE");

} // namespace

ProgramStarter detachedStarter() {
    return [](const QString& program) { return QProcess::startDetached(program, {}); };
}

QString SystemInformationProgram(const platform::Registry& registry) {
    const platform::KeyValue path = registry.GetKeyValue(
        kRoot, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"));
    if (path.ok)
        return path.value;

    const platform::KeyValue folder =
        registry.GetKeyValue(kRoot, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                             QStringLiteral("MSINFO"));
    if (!folder.ok)
        return {};
    const QString program = folder.value + QDir::separator() + QStringLiteral("MSINFO32.EXE");
    return QFileInfo(program).isFile() ? program : QString();
}

bool StartSystemInformation(const platform::Registry& registry, const ProgramStarter& start) {
    const QString program = SystemInformationProgram(registry);
    // An empty program or an empty std::function gives false without calling start, so a null
    // starter is never invoked.
    return !program.isEmpty() && start && start(program);
}

} // namespace about
