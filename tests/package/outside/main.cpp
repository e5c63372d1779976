// Uses the installed library the way an application does: directly and by module name.
#include <corvane/host.h>
#include <corvane/material/paper/test.h>
#include <corvane/material/styles/sarvik.h>

#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Paper paper({.elevation = 3});
    const auto &module = corvane::host::importModule(QStringLiteral("corvane.material.paper.test"));
    const bool ok = paper.getElevation() == 3 && module.findClass(QStringLiteral("Paper")) == &Paper::staticMetaObject
        && corvane::QssValidKeys::borderRadius == "border-radius";
    std::printf("outside project: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
