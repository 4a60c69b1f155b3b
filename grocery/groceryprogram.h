#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class FrmForm1;
class FrmIntro;
class FrmWendle;

// One run of the grocery program: the splash window, the intro, then the master-list window,
// whose unloading ends the run.
class GroceryProgram : public QObject {
    Q_OBJECT
public:
    // databasePath: the grocery file; empty for "LDKDB.mdb" in the program's folder.
    explicit GroceryProgram(QString databasePath = QString(), QObject* parent = nullptr);
    ~GroceryProgram() override;

    void start();
    // The intro's time is up: the master-list window is created (which unloads the intro).
    FrmForm1* loadMasterList(FrmIntro* intro);

    FrmForm1* masterList() const;
    bool hasEnded() const { return m_exitCode.has_value(); }
    int exitCode() const { return m_exitCode.value_or(0); }

Q_SIGNALS:
    // The run is over; main() leaves its event loop with this code.
    void ended(int exitCode);

private:
    void end(int exitCode);

    QString m_databasePath;
    QPointer<FrmForm1> m_form1;
    std::optional<int> m_exitCode;
    bool m_startFailed = false;
};
