#pragma once

#include "corvane/export.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace corvane::host {

// What a loaded module offers: its dotted name, its classes and, if it has one, its main program.
struct CORVANE_EXPORT ModuleDescriptor
{
    QString name;
    QList<QPair<QString, const QMetaObject *>> classes;
    std::function<int(int argc, char **argv)> main;

    const QMetaObject *findClass(const QString &className) const;
};

// The framework's name registry: each framework module registers the names it provides
// when the framework library loads. A module body resolves what it needs through it.
CORVANE_EXPORT bool registerNames(const QString &module, const QStringList &names);
CORVANE_EXPORT bool hasName(const QString &module, const QString &name);
// Raises ImportError naming the first missing module or name.
CORVANE_EXPORT void require(const QString &module, const QStringList &names = {});

// Builds a module's descriptor while its body runs.
class CORVANE_EXPORT ModuleBuilder
{
public:
    explicit ModuleBuilder(const QString &name) { m_descriptor.name = name; }
    template <class T>
    void addClass()
    {
        addClass(QString::fromLatin1(T::staticMetaObject.className()), &T::staticMetaObject);
    }
    void addClass(const QString &name, const QMetaObject *meta) { m_descriptor.classes.append({name, meta}); }
    void setMain(std::function<int(int, char **)> main) { m_descriptor.main = std::move(main); }
    const ModuleDescriptor &descriptor() const { return m_descriptor; }

private:
    ModuleDescriptor m_descriptor;
};

using ModuleBody = void (*)(ModuleBuilder &);

// The work of every PyInit_ entry: runs the body once per process and returns the
// descriptor; on failure returns null and keeps the error for importModule, so nothing
// of the module is registered and a later import tries again.
CORVANE_EXPORT const ModuleDescriptor *runModuleEntry(const char *name, ModuleBody body) noexcept;

// Finds the library of a dotted module name, loads it, runs its entry once and caches
// the descriptor. Search order: CORVANE_MODULE_PATH (colon-separated folders), then the
// folder of the framework library (the build tree and the install tree both put modules there).
// Raises ImportError when the module or its entry is missing or its body fails.
CORVANE_EXPORT const ModuleDescriptor &importModule(const QString &dottedName);
CORVANE_EXPORT QStringList moduleSearchPath();
CORVANE_EXPORT QString libraryFileName(const QString &dottedName);

} // namespace corvane::host

// Defines a deliverable's entry PyInit_<leaf> and its body, which follows the macro:
//   CORVANE_MODULE(test, "corvane.material.paper.test") { module.addClass<Paper>(); }
#define CORVANE_MODULE(leaf, dotted)                                                                                   \
    static void corvane_module_body_##leaf(corvane::host::ModuleBuilder &module);                                      \
    extern "C" CORVANE_EXPORT const corvane::host::ModuleDescriptor *PyInit_##leaf()                                   \
    {                                                                                                                  \
        return corvane::host::runModuleEntry(dotted, &corvane_module_body_##leaf);                                     \
    }                                                                                                                  \
    static void corvane_module_body_##leaf([[maybe_unused]] corvane::host::ModuleBuilder &module)
