#pragma once

#include "base/Object.h"
#include "platform/odbc/OdbcTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class CDBDatabase;
class OdbcStatement;

// The base of the program's own recordsets over the analysed data: a read-only walk, forward only, over one
// result whose columns fill the fields of the derived class in order, one row at a time. The recordsets act
// only on the main thread, in database mode and while the analysed data are available.
class CBaseRecordset : public CObject {
public:
    // How the result is walked; the catalog results are read once from start to end.
    enum class OpenType { ForwardOnly };

    explicit CBaseRecordset(CDBDatabase& database);
    ~CBaseRecordset() override;
    CBaseRecordset(const CBaseRecordset&) = delete;
    CBaseRecordset& operator=(const CBaseRecordset&) = delete;

    // Opens the result that the recordset's filter selects. The base has nothing to open and answers true.
    virtual bool OpenCatalog();
    // The values of the current row's fields as texts, in field order, each after the character 1 but the
    // first. A field that cannot be read (no current row) shows the error in the box, even when quiet, and
    // stands as a TAB. False, with the text unchanged, when the recordset may not act now.
    virtual bool GetKeyText(std::string& strText);

    bool IsOpen() const;
    // No current row: the result is exhausted or empty, or the recordset is closed.
    bool IsEOF() const;
    // Reads the next row into the fields, or reaches the end. False when the driver failed: the recordset is
    // then at its end and GetErrorText holds the driver's text.
    bool MoveNext();
    const std::string& GetErrorText() const { return m_strErrorText; }
    void Close();

protected:
    // One field and the kind of the result column it takes.
    using FieldValue = std::variant<std::string*, std::int16_t*, std::int32_t*>;
    // The fields, bound in this order to the result columns 1, 2, ...
    virtual std::vector<FieldValue> DoFieldExchange() = 0;

    // The texts a catalog call was given (qualifier, owner, name, and the type list or column name); an absent
    // one is null to the driver.
    using CatalogTexts = std::array<std::optional<std::string_view>, 4>;

    // How one catalog recordset opens: the ODBC function, its call, and what is said at each step. A null message
    // fails the step silently.
    struct SCatalogOpen {
        OdbcFunction function;
        bool (*call)(OdbcStatement& statement, const CatalogTexts& texts);
        // With the table name.
        const char* notSupported;
        // With the four texts.
        const char* allocFailed;
        // With the return code and the four texts.
        const char* callFailed;
        // Whether the call's failure is reported a second time with openFailed.
        bool reportCallFailureAsOpenFailure;
        // With the four texts.
        const char* openFailed;
    };

    // Whether the calling thread, database mode and the analysed data let the recordset act.
    static bool CanAct();
    // Opens the catalog result of the call on a fresh statement and reads its first row: true when open (on its
    // first row, or at its end when it is empty). False at once, with nothing changed, when it may not act.
    bool OpenCatalogResult(const SCatalogOpen& how, const CatalogTexts& texts);

private:
    // Reads the fields of the row that the statement stands on.
    bool ReadFields();
    void Report(const std::string& strMessage, const std::string& strDriverText);

    CDBDatabase& m_database;
    std::unique_ptr<OdbcStatement> m_pStatement;
    bool m_bEOF = true;
    std::string m_strErrorText;
};
