#include "couponprogram.h"

#include "couponschema.h"
#include "couponstore.h"
#include "frmchgcoupon.h"
#include "frmmain.h"
#include "frmnewcoupon.h"
#include "frmtlyintro.h"

#include "core/database.h"
#include "ui/dialogs.h"
#include "ui/splash.h"

CouponProgram::CouponProgram(QString databasePath, QObject* parent)
    : QObject(parent), m_databasePath(std::move(databasePath))
{
}

CouponProgram::~CouponProgram()
{
    // An editor still open when the program goes (it hides the main window) goes before the
    // store it reads.
    delete m_editor.data();
}

void CouponProgram::start()
{
    auto* splash = new FrmWendle(true, [this] {
        auto* intro = new FrmTlyIntro(*this);
        intro->load();
    });
    splash->load();
}

FrmMain* CouponProgram::loadMain()
{
    if (m_main)
        return m_main.get();
    const QString path = m_databasePath.isEmpty()
                             ? Database::pathInProgramFolder(couponDatabaseSpec().fileName)
                             : m_databasePath;
    Result<std::unique_ptr<CouponStore>> opened = CouponStore::open(path);
    if (!opened) {
        showFailure(opened.error() + QStringLiteral("\n\nTallyvane cannot go on without it and "
                                                    "ends now."));
        end(1);
        return nullptr;
    }
    m_store = std::move(*opened);
    m_main = std::make_unique<FrmMain>(*this);
    m_main->load();
    return m_main.get();
}

void CouponProgram::loadNewCoupon()
{
    if (m_editor || !m_store)
        return;
    auto* editor = new FrmNewCoupon(*this);
    m_editor = editor;
    editor->load();
}

void CouponProgram::loadChgCoupon()
{
    if (m_editor || !m_store || !m_store->hasCurrent())
        return;
    auto* editor = new FrmChgCoupon(*this);
    m_editor = editor;
    editor->load();
}

void CouponProgram::loadList()
{
    // The list window is still to come; until then the main window stays as it is.
}

void CouponProgram::loadHelp()
{
    // The help window is still to come; until then the caller stays as it is.
}

void CouponProgram::editorUnloaded(QWidget* editor)
{
    if (m_editor == editor)
        m_editor = nullptr;
}

void CouponProgram::mainUnloaded()
{
    end(0);
}

void CouponProgram::end(int exitCode)
{
    if (m_exitCode)
        return;
    m_exitCode = exitCode;
    Q_EMIT ended(exitCode);
}

void CouponProgram::showFailure(const QString& text)
{
    Dialogs::Message message;
    message.prompt = text;
    message.icon = Dialogs::Icon::Critical;
    (void)Dialogs::messageBox(message);
}

void CouponProgram::showWriteFailure(const QString& text)
{
    showFailure(text + QStringLiteral("\n\nNothing was changed."));
}
