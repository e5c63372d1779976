/*
 * Keeps the process-wide registry of names and finds, loads and runs modules on request.
 * importModule looks in its cache, then for a library already mapped, then in the search folders,
 * and calls the entry it finds. An entry built on runModuleEntry yields a descriptor, or null with
 * an error text left in the registry for importModule to raise. One mutex guards the tables; it is
 * not held while a library loads or a body runs, since both may call back into the registry.
 */
#include "corvane/host.h"

#include "corvane/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <map>
#include <memory>

namespace corvane::host {

const QMetaObject *ModuleDescriptor::findClass(const QString &className) const
{
    for (const auto &[n, meta] : classes) {
        if (n == className)
            return meta;
    }
    return nullptr;
}

namespace {

struct Registry
{
    QMutex mutex;
    QHash<QString, QSet<QString>> names;
    // Descriptors of bodies that ran; kept for the process's life.
    std::map<QString, std::unique_ptr<ModuleDescriptor>> modules;
    // Carries the error text from runModuleEntry, which cannot throw, to importModule. The key is
    // the dotted name given to each, so the two names must be equal for the text to be found.
    QHash<QString, QString> pendingErrors;
    // Results of successful imports. These pointers own nothing, so a descriptor must stay in
    // place for the rest of the process.
    QHash<QString, const ModuleDescriptor *> imported;
};

Registry &registry()
{
    // Built on first call, because registerNames runs from static initialisers of other files,
    // whose order across files is not fixed.
    static Registry r;
    return r;
}

// The path of a library of this file name that the process has mapped already (as a
// link-time dependency, say, from whichever folder), or an empty text.
QString mappedLibrary(const QString &fileName)
{
    struct Search
    {
        QByteArray name;
        QByteArray found;
    } search{QFile::encodeName(fileName), {}};
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            auto *s = static_cast<Search *>(data);
            const char *path = info->dlpi_name;
            const char *slash = path ? std::strrchr(path, '/') : nullptr;
            // Compares only what follows the last slash, so a library matches from any folder. An
            // entry without a slash in its path is passed over.
            if (slash && s->name == slash + 1) {
                s->found = path;
                // A non-zero result ends the walk, so the first match is kept.
                return 1;
            }
            return 0;
        },
        &search);
    return QFile::decodeName(search.found);
}

QString frameworkDir()
{
    Dl_info info{};
    // Asks the loader which file contains registerNames, a function of this library, and takes
    // that file's folder with symbolic links resolved.
    if (dladdr(reinterpret_cast<void *>(&registerNames), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath();
    return QString();
}

} // namespace

bool registerNames(const QString &module, const QStringList &names)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    // Creates the entry even when the list is empty, so the module itself counts as present.
    QSet<QString> &set = r.names[module];
    for (const QString &n : names)
        set.insert(n);
    return true;
}

bool hasName(const QString &module, const QString &name)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    const auto it = r.names.constFind(module);
    // An empty name asks about the module alone.
    return it != r.names.constEnd() && (name.isEmpty() || it->contains(name));
}

void require(const QString &module, const QStringList &names)
{
    if (!hasName(module, QString()))
        throw ImportError(QStringLiteral("No module named '%1'").arg(module));
    for (const QString &n : names) {
        if (!hasName(module, n))
            throw ImportError(QStringLiteral("cannot import name '%1' from '%2'").arg(n, module));
    }
}

const ModuleDescriptor *runModuleEntry(const char *name, ModuleBody body) noexcept
{
    const QString dotted = QString::fromUtf8(name);
    Registry &r = registry();
    {
        QMutexLocker lock(&r.mutex);
        if (auto it = r.modules.find(dotted); it != r.modules.end())
            return it->second.get();
    }
    try {
        ModuleBuilder builder(dotted);
        body(builder);
        QMutexLocker lock(&r.mutex);
        auto &slot = r.modules[dotted];
        // The lock was free while the body ran, so another call may have filled the slot. The
        // first descriptor stays, because callers may already hold its address.
        if (!slot)
            slot = std::make_unique<ModuleDescriptor>(builder.descriptor());
        r.pendingErrors.remove(dotted);
        return slot.get();
    } catch (const std::exception &e) {
        QMutexLocker lock(&r.mutex);
        // Nothing was put in the modules table, so the next call runs the body again.
        r.pendingErrors.insert(dotted, QString::fromUtf8(e.what()));
    } catch (...) {
        QMutexLocker lock(&r.mutex);
        r.pendingErrors.insert(dotted, QStringLiteral("module body failed"));
    }
    return nullptr;
}

QStringList moduleSearchPath()
{
    QStringList dirs;
    const QString env = qEnvironmentVariable("CORVANE_MODULE_PATH");
    // A relative entry would depend on the working folder: left out, as a library search path does.
    for (const QString &d : env.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(d))
            dirs << d;
    }
    // Added last, so a module in a CORVANE_MODULE_PATH folder wins over one of the same name
    // beside the framework.
    const QString fw = frameworkDir();
    if (!fw.isEmpty())
        dirs << fw;
    return dirs;
}

QString libraryFileName(const QString &dottedName)
{
    return QStringLiteral("lib%1.so").arg(dottedName);
}

const ModuleDescriptor &importModule(const QString &dottedName)
{
    Registry &r = registry();
    {
        QMutexLocker lock(&r.mutex);
        if (const ModuleDescriptor *d = r.imported.value(dottedName))
            return *d;
    }
    // Accepts "corvane.hooks" but refuses an empty name, "a..b", "1a" and "a/b". The name becomes
    // part of a file name and a symbol below, so it must hold no path separators.
    static const QRegularExpression valid(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*")));
    if (!valid.match(dottedName).hasMatch())
        throw ImportError(QStringLiteral("invalid module name '%1'").arg(dottedName));

    // For "corvane.material.paper.test" the leaf is "test" and the symbol PyInit_test, the name
    // that CORVANE_MODULE(test, ...) defines.
    const QString leaf = dottedName.section(QLatin1Char('.'), -1);
    const QByteArray symbol = "PyInit_" + leaf.toUtf8();
    using Entry = const ModuleDescriptor *(*)();
    Entry entry = nullptr;
    const QString file = libraryFileName(dottedName);
    // A library of this name that is already mapped (linked by the application or by another
    // module) is the module: loading a copy from the search path as well would give the
    // process two of its classes and statics.
    if (const QString mapped = mappedLibrary(file); !mapped.isEmpty()) {
        // RTLD_NOLOAD gives a handle only to a library already in the process. The dlclose below
        // returns just the reference taken here.
        if (void *handle = dlopen(QFile::encodeName(mapped).constData(), RTLD_NOW | RTLD_NOLOAD)) {
            entry = reinterpret_cast<Entry>(dlsym(handle, symbol.constData()));
            dlclose(handle);
        }
    } else {
        QString path;
        for (const QString &dir : moduleSearchPath()) {
            const QString candidate = QDir(dir).filePath(file);
            if (QFileInfo::exists(candidate)) {
                path = candidate;
                break;
            }
        }
        if (path.isEmpty())
            throw ImportError(QStringLiteral("No module named '%1'").arg(dottedName));
        QLibrary lib(path);
        // The registry keeps pointers into the module, such as its meta-objects, so it must never
        // be unloaded. Resolving all symbols now makes a missing one fail in load() instead of at
        // a later call.
        lib.setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
        if (!lib.load())
            throw ImportError(QStringLiteral("cannot load module '%1': %2").arg(dottedName, lib.errorString()));
        entry = reinterpret_cast<Entry>(lib.resolve(symbol.constData()));
    }
    if (!entry)
        throw ImportError(QStringLiteral("module '%1' has no entry %2").arg(dottedName, QString::fromUtf8(symbol)));

    // An entry of the module's own making may throw anything: it leaves as an ImportError
    // naming the module.
    const ModuleDescriptor *descriptor = nullptr;
    QString why;
    try {
        descriptor = entry();
    } catch (const std::exception &e) {
        why = QString::fromUtf8(e.what());
    } catch (...) {
        why = QStringLiteral("unknown error");
    }
    QMutexLocker lock(&r.mutex);
    if (!descriptor) {
        // No reason yet means the entry returned null without throwing. Taking the text also
        // removes it, so a later import cannot report an old failure.
        if (why.isEmpty())
            why = r.pendingErrors.take(dottedName);
        throw ImportError(why.isEmpty() ? QStringLiteral("module '%1' failed to load").arg(dottedName)
                                        : QStringLiteral("module '%1' failed to load: %2").arg(dottedName, why));
    }
    r.imported.insert(dottedName, descriptor);
    return *descriptor;
}

} // namespace corvane::host
