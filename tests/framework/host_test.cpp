/*
 * Tests the module host from inside the test program, and the separate run program from outside
 * it. The in-process tests import dotted names and compare descriptor addresses, class
 * meta-objects and the objects mapped into the process, which tells a reused library from a second
 * copy and a refused name from a missing one. Helpers put a renamed copy of a built library into a
 * temporary directory, point CORVANE_MODULE_PATH at it and turn an ImportError into its message.
 * The search path and the current directory belong to the whole process, so tests that change them
 * put them back.
 */
#include "corvane/errors.h"
#include "corvane/host.h"
#include "corvane/material/orvik/orvik.h"
#include "corvane/material/paper/test.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

using namespace corvane;

TEST(Host, ImportsADeliverableByNameOnce)
{
    const host::ModuleDescriptor &first = host::importModule(QStringLiteral("corvane.material.paper.test"));
    const host::ModuleDescriptor &second = host::importModule(QStringLiteral("corvane.material.paper.test"));
    // Compares addresses, not contents: the second import must hand back the very same descriptor.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.name, QStringLiteral("corvane.material.paper.test"));
    // The library linked into this program is the one imported: one Paper class, not two.
    EXPECT_EQ(first.findClass(QStringLiteral("Paper")), &Paper::staticMetaObject);
    EXPECT_TRUE(bool(first.main));
}

TEST(Host, ThePackageEntryIsTheModuleEntry)
{
    // RTLD_NOLOAD loads nothing; it returns a handle just when the library is in the process
    // already, so a null result here means it was not.
    void *self = dlopen(qPrintable(host::moduleSearchPath().last() + QStringLiteral("/")
                                   + host::libraryFileName(QStringLiteral("corvane.material.paper.test"))),
                        RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(self, nullptr);
    using Entry = const host::ModuleDescriptor *(*)();
    auto package = reinterpret_cast<Entry>(dlsym(self, "PyInit___init__"));
    auto module = reinterpret_cast<Entry>(dlsym(self, "PyInit_test"));
    // Gives back the one reference taken by dlopen above. The library was loaded before that call,
    // so the two function pointers stay usable.
    dlclose(self);
    ASSERT_TRUE(package && module);
    EXPECT_EQ(package(), module());
    EXPECT_EQ(module(), &host::importModule(QStringLiteral("corvane.material.paper.test")));
}

TEST(Host, UnknownAndInvalidNamesRaiseImportError)
{
    EXPECT_THROW(host::importModule(QStringLiteral("corvane.material.nothing")), ImportError);
    // A name shaped like a path must end in the same exception as a missing module.
    EXPECT_THROW(host::importModule(QStringLiteral("../../etc/passwd")), ImportError);
    EXPECT_THROW(host::require(QStringLiteral("corvane.nothing")), ImportError);
    EXPECT_NO_THROW(
        host::require(QStringLiteral("corvane.hooks"), {QStringLiteral("State"), QStringLiteral("useEffect")}));
}

TEST(Host, AMissingFrameworkNameFailsTheLoadAndRegistersNothing)
{
    // Returns an empty string if the import succeeds, so the contains() checks below then fail
    // instead of passing by accident.
    const auto attempt = [] {
        try {
            host::importModule(QStringLiteral("corvane.testing.broken"));
            return QString();
        } catch (const ImportError &e) {
            return e.message();
        }
    };
    const QString error = attempt();
    EXPECT_TRUE(error.contains(QStringLiteral("useNothing"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("corvane.hooks")));
    // Nothing was cached: the next import runs the body again and fails the same way.
    EXPECT_EQ(attempt(), error);
    void *lib = dlopen(qPrintable(host::moduleSearchPath().last() + QStringLiteral("/libcorvane.testing.broken.so")),
                       RTLD_NOW | RTLD_NOLOAD);
    // A handle here also shows that the library stays mapped after its failed imports.
    ASSERT_NE(lib, nullptr);
    auto runs = reinterpret_cast<int (*)()>(dlsym(lib, "corvane_testing_broken_body_runs"));
    dlclose(lib);
    ASSERT_NE(runs, nullptr);
    // One run for each call of attempt(). A count of 1 would mean the second import answered from
    // a stored result.
    EXPECT_EQ(runs(), 2);
}

namespace {

// Sets CORVANE_MODULE_PATH while it lives.
class ModulePath
{
public:
    explicit ModulePath(const QString &path)
        : m_previous(qgetenv("CORVANE_MODULE_PATH"))
    {
        qputenv("CORVANE_MODULE_PATH", QFile::encodeName(path));
    }
    ~ModulePath() { qputenv("CORVANE_MODULE_PATH", m_previous); }

private:
    // The value found at construction. An unset variable reads as an empty array and is therefore
    // written back as an empty value.
    QByteArray m_previous;
};

// Copies a built library into `dir` under another file name.
void copyLibrary(const QString &dottedName, const QString &dir, const QString &fileName)
{
    // Takes the last search path entry as the directory of the built libraries. Callers copy first
    // and create their ModulePath afterwards.
    const QString built = QDir(host::moduleSearchPath().last()).filePath(host::libraryFileName(dottedName));
    // QFile::copy does not overwrite, so the target name must be new in the directory. A failed
    // ASSERT here leaves this helper, not the calling test.
    ASSERT_TRUE(QFile::copy(built, QDir(dir).filePath(fileName))) << fileName.toStdString();
}

// Whether the process has mapped anything from inside `dir`.
bool mapsFrom(const QString &dir)
{
    struct Search
    {
        // The closing slash keeps a sibling from matching: "/tmp/ab/x.so" does not start with
        // "/tmp/a/".
        QByteArray prefix;
        bool found = false;
    } search{QFile::encodeName(QDir(dir).canonicalPath()) + '/'};
    // The callback must be a plain function pointer, so the lambda captures nothing and reaches
    // its state through the data argument. Returning 0 continues the walk.
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            auto *s = static_cast<Search *>(data);
            s->found = s->found || QByteArray(info->dlpi_name).startsWith(s->prefix);
            return 0;
        },
        &search);
    return search.found;
}

// Gives the message of the ImportError, or an empty string when the import works, which matches
// none of the texts the tests expect.
QString importError(const QString &dottedName)
{
    try {
        host::importModule(dottedName);
        return QString();
    } catch (const ImportError &e) {
        return e.message();
    }
}

} // namespace

TEST(Host, AModuleTheProcessHasAlreadyIsUsedNotACopyOnTheSearchPath)
{
    QTemporaryDir copies;
    // The copy carries the regular library file name, so a search of this directory would find it.
    copyLibrary(QStringLiteral("corvane.material.orvik.orvik"), copies.path(),
                host::libraryFileName(QStringLiteral("corvane.material.orvik.orvik")));
    ModulePath path(copies.path());
    const host::ModuleDescriptor &module = host::importModule(QStringLiteral("corvane.material.orvik.orvik"));
    EXPECT_EQ(module.findClass(QStringLiteral("MenuItem")), &MenuItem::staticMetaObject);
    EXPECT_FALSE(mapsFrom(copies.path()));
}

TEST(Host, NamesWithATrailingNewlineAreInvalid)
{
    QTemporaryDir copies;
    // A file with the newline in its name really exists, so a name that got past the check would
    // reach a library instead of failing as not found.
    copyLibrary(QStringLiteral("corvane.testing.broken"), copies.path(),
                QStringLiteral("libcorvane.testing.broken\n.so"));
    ModulePath path(copies.path());
    // The second name is that of a module other tests import, plus a newline: it must not be taken
    // for the loaded one.
    for (const QString &name :
         {QStringLiteral("corvane.testing.broken\n"), QStringLiteral("corvane.material.paper.test\n")}) {
        const QString error = importError(name);
        EXPECT_TRUE(error.startsWith(QStringLiteral("invalid module name"))) << error.toStdString();
    }
    EXPECT_FALSE(mapsFrom(copies.path()));
}

TEST(Host, RelativeSearchPathEntriesAreIgnored)
{
    QTemporaryDir work;
    ASSERT_TRUE(QDir(work.path()).mkdir(QStringLiteral("modules")));
    copyLibrary(QStringLiteral("corvane.testing.broken"), work.path() + QStringLiteral("/modules"),
                QStringLiteral("libcorvane.testing.relative.so"));
    const QString previous = QDir::currentPath();
    // From here the relative entry "modules" would resolve to the directory holding the copy.
    QDir::setCurrent(work.path());
    {
        ModulePath path(QStringLiteral("modules:./modules:") + work.path() + QStringLiteral("/none"));
        // Of the three entries the absolute one comes first, so both relative ones were dropped.
        // That directory was not created, so the import below finds nothing.
        EXPECT_EQ(host::moduleSearchPath().first(), work.path() + QStringLiteral("/none"));
        EXPECT_EQ(importError(QStringLiteral("corvane.testing.relative")),
                  QStringLiteral("No module named 'corvane.testing.relative'"));
    }
    // The checks above are EXPECT, not ASSERT, so a failure still gets here and the directory is
    // restored before the temporary one is removed.
    QDir::setCurrent(previous);
    EXPECT_FALSE(mapsFrom(work.path()));
}

TEST(Host, AnEntryThatThrowsRaisesImportErrorNamingTheModule)
{
    QTemporaryDir copies;
    copyLibrary(QStringLiteral("corvane.testing.broken"), copies.path(),
                QStringLiteral("libcorvane.testing.throwing.so"));
    ModulePath path(copies.path());
    // The message carries the name that was asked for, not the name the library was built under.
    EXPECT_EQ(importError(QStringLiteral("corvane.testing.throwing")),
              QStringLiteral("module 'corvane.testing.throwing' failed to load: entry failed"));
}

namespace {
struct RunResult
{
    int exitCode;
    QString output;
};

RunResult runModule(const QStringList &args)
{
    QProcess process;
    // With both streams merged, a test can look for a message without knowing which stream it was
    // printed to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(testkit::runPath(), args);
    // Waits at most 30 seconds, so a program that hangs cannot block the test run.
    process.waitForFinished(30000);
    return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
}
} // namespace

TEST(CorvaneRun, ClearErrorsForBadStarts)
{
    struct Case
    {
        QStringList args;
        // A fragment that must occur in the output, not the whole output.
        QString message;
    } cases[] = {
        {{"-m", "corvane.material.styles.sarvik"}, "has no main program"},
        {{"-m", "corvane.material.nothing"}, "No module named 'corvane.material.nothing'"},
        {{"-m", "corvane.testing.broken"}, "useNothing"},
        {{}, "usage"},
    };
    for (const Case &c : cases) {
        const RunResult r = runModule(c.args);
        EXPECT_NE(r.exitCode, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.output.contains(c.message)) << r.output.toStdString();
    }
}

TEST(CorvaneRun, StartsTheDemoAsTheMainProgram)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the demo start on a machine without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(testkit::runPath(), {QStringLiteral("-m"), QStringLiteral("corvane.material.paper.test")});
    ASSERT_TRUE(process.waitForStarted());
    // The demo runs its event loop until it is closed: still running after a while means it started.
    EXPECT_FALSE(process.waitForFinished(1500)) << process.readAllStandardError().toStdString();
    process.kill();
    // Waits for the killed process to end, so the QProcess is not destroyed while its child still
    // runs.
    process.waitForFinished();
}
