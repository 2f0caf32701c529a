#pragma once
// Runs ovanza-client as a user would and collects what it printed.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

struct ClientRun {
    int exitCode = -1;  // -1 when it crashed or did not end
    QString out;
    QString err;
};

// The environment of a client run: LANG=C (English) and no other locale
// variable, no OVANZA_INSTALL_DIR, and settings and a record of
// scripts/service.sh in empty folders of its own (XDG_CONFIG_HOME,
// OVANZA_STATE_DIR), removed with the object; `extra` is added last.
class ClientEnvironment {
public:
    explicit ClientEnvironment(const QProcessEnvironment& extra = QProcessEnvironment());
    const QProcessEnvironment& environment() const { return environment_; }

private:
    QTemporaryDir settings_;
    QTemporaryDir serviceScriptState_;
    QProcessEnvironment environment_;
};

// Runs the client with `arguments`, "--install installDir" appended when
// `installDir` is not empty, and waits up to two minutes while the test's
// events go on, in a ClientEnvironment with `environment` added.
ClientRun runClient(const QStringList& arguments, const QString& installDir = QString(),
                    const QProcessEnvironment& environment = QProcessEnvironment());

// "Validating ... validation N, process number P": N and P.
QPair<QString, int> validationNumbersOf(const QString& out);
