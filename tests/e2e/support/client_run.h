#pragma once
// Runs ovanza-client as a user would and collects what it printed.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ClientRun {
    int exitCode = -1;  // -1 when it crashed or did not end
    QString out;
    QString err;
};

// Runs the client with `arguments`, "--install installDir" appended when
// `installDir` is not empty, and waits up to two minutes while the test's
// events go on. The client gets
// LANG=C (English explanations) unless `environment` says otherwise;
// `environment` is added to the test's own.
ClientRun runClient(const QStringList& arguments, const QString& installDir = QString(),
                    const QProcessEnvironment& environment = QProcessEnvironment());

// "Validating ... validation N, process number P": N and P.
QPair<QString, int> validationNumbersOf(const QString& out);
