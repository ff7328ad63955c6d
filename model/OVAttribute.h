#pragma once

// An attribute: the categorised view of one data column. It names the column, divides the column's values into
// its categories (kept in their order) and may hold one X-category of values that count as missing. The only
// kind the program builds is the attribute over a data column.

#include "base/LongArray.h"
#include "model/BitStringRowIndex.h"
#include "model/DBWrap.h"
#include "model/OVAttributeGroup.h"
#include "model/OVCategory.h"
#include "model/OVValueArray.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CDBAttribute;
class CDBCodeTableRow;
class CDBDataColumn;
class CKartaVlastnosti;
class COVValidator;
class COVValue;
class CDBValueSubType;
class CLongArray;
class COVDataColumn;
class COVDataTable;
class CSortOVAttributeNameArray;
class COVUser;
class CSortOVValueArray;

// The memory (in megabytes) that the bit-form cards of one attribute may take; above it new cards start as lists
// of rows. Start-up sets it from the program's settings.
inline int g_nAttributeBitStringValueArrayThresholdMB = 100;

class COVAttribute : public CDBWrapName {
public:
    explicit COVAttribute(CDBAttribute* pRecord);
    // The categories, the X-category and the memberships go with the attribute; their records stay with their
    // table arrays.
    ~COVAttribute() override;

    // The record, then the X-category; a failed X-category is deleted again and forgotten.
    bool Insert() override;
    // The memberships and categories (last first), then the X-category, then the record.
    bool Delete() override;
    bool IsValid() const override;
    // Into (out of) the root's attributes and the own group.
    void Attach() override;
    void Detach() override;
    // Registers the attribute, builds its categories and then its memberships. A category of a kind the model
    // does not know fails the whole attribute.
    bool InitFromDB() override;

    // The lists of background knowledge that name the attribute.
    enum EBackgroundList { MutualDepsAsFirst, MutualDepsAsSecond, GridRows, GridColumns, BackgroundListCount };

    // Answers "DerivedFieldTransformation" ("MapValues" when every category is an enumeration, else
    // "Discretize") and "IncludeNULLCategory" (the first category that includes NULL, or empty); the record's
    // columns otherwise.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // "Category" and "AttributeInGroup".
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;

    virtual COVDataColumn* GetDataColumn() const { return nullptr; }
    // A stored copy of the attribute with stored copies of its categories, values and intervals; null when it
    // cannot be stored (nothing of it is left stored then).
    virtual COVAttribute* Clone() const { return nullptr; }
    // Moves the attribute to the table's column of the same name (case ignored) and part of a date; false when
    // the table has none or its value type differs. Stores the attribute.
    virtual bool RelinkDataColumn(COVDataTable*) { return false; }
    // The column's name in the program's language ("?" without one), one-case names capitalised, with the item
    // shift appended as "[t+2]".
    std::string GetDefaultName() const;
    // The distinct values of the column with their frequencies (at most 20000); false without a column, when
    // its table is missing from the analysed database or the column is not ready.
    bool LoadDistinctValues(CSortOVValueArray& values, CLongArray& frequencies, bool bStop, bool& bLimit);
    // The FROM list, the WHERE clause (empty unless the table is restricted) and the key list of the column's
    // table; empty without a column.
    std::string GetSQLFrom() const;
    std::string GetSQLWhere() const;
    std::string GetSQLOrderBy() const;
    // The name that result texts print for the attribute in literals: its short name.
    std::string GetLiteralNameFor(int nVariant) const;
    std::string GetLiteralName() const { return GetLiteralNameFor(-1); }

    // Setters: each changes the record in memory and notes the change; Update stores it.
    void SetAttributeGroup(COVAttributeGroup* pGroup);
    void SetItemShift(std::int32_t nItemShift);
    void SetShortName(const std::string& strShortName);
    void SetShowName(bool bShowName);
    void SetDataCharacterType(CDBCodeTableRow* pRow);
    void SetActionType(CDBCodeTableRow* pRow);

    void AddBackground(EBackgroundList nList, CDBWrap* pObject);
    void RemoveBackground(EBackgroundList nList, CDBWrap* pObject);
    const CSortOVBackgroundArray& GetBackground(EBackgroundList nList) const { return m_background[nList]; }

    CDBAttribute* GetRecord() const;
    COVDataTable* GetDataTable() const;
    COVUser* GetUser() const { return m_pUser; }
    COVAttributeGroup* GetGroup() const { return m_pGroup; }
    // The value subtype row of the data column, null without a column.
    CDBValueSubType* GetValueSubType() const;
    // Every category has numeric values and the value subtype is cardinal.
    bool HasNumericCategories() const;
    // Whether a run of neighbouring categories may be written as a range: three or more categories that read
    // as a scale.
    bool CanShowCategoryRanges() const;

    const CSortOVCategoryOrderArray& GetCategories() const { return m_categories; }
    CSortOVCategoryOrderArray& GetCategories() { return m_categories; }
    COVCategory* GetXCategory() const { return m_pXCategory; }
    // The categories in order, then the X-category when there is one; the array does not own them.
    void GetCategoriesWithMissing(COVCategoryArray& categories) const;
    const CSortOVAttributeInGroupArray& GetMemberships() const { return m_memberships; }

    // Called by a category's Attach and Detach; an X-category is never listed.
    void AddCategory(COVCategory* pCategory);
    void RemoveCategory(COVCategory* pCategory);
    void AddAttributeInGroup(COVAttributeInGroup* pMembership);
    void RemoveAttributeInGroup(COVAttributeInGroup* pMembership);

    // Makes the category the X-category; with bStore the previous one is deleted and the new one inserted,
    // without it the new one is updated.
    bool SetXCategory(COVCategory* pCategory, bool bStore);
    // The script's form: the previous X-category is always deleted, the new one updated; always true.
    bool SetXCategoryFromScript(COVCategory* pCategory);

    bool IsPrepared() const { return m_bPrepared; }
    // An attribute no longer prepared forgets a row index whose cards were not made yet.
    void SetPrepared(bool bPrepared);
    // Raises the change stamp, so that the cached overlap answer is computed again, stores the attribute, and
    // writes the cache file again when the table keeps one and the cards are complete; false when either fails.
    bool MarkChanged();

    // Whether two categories (or a category and the X-category) overlap; the first overlap is logged and shown
    // unless quiet. The answer is kept until the change stamp moves.
    bool AreCategoriesOverlapping();
    // After a new category was added: every other category gives up what the new one holds; one left empty is
    // deleted when it may be, else kept with a message. Then the order is renumbered.
    bool MakeCategoriesDisjoint(COVCategory* pNewCategory);
    // The category's index in order scaled to 0..1; with a single category 0, where the plain division would
    // divide by zero.
    double GetRelativeCategoryPosition(int nIndex) const;

    // Every attribute record of the metabase that is valid; false at the first that refuses.
    static bool LoadAll();

    // The cards of the categories: each category (and the X-category) holds the card of the data rows whose
    // value it holds, rows numbered from 0 in the table's key order. A task ID other than -1 names the task
    // on whose behalf the cards are built: its generation message takes the errors.
    //
    // Whether the cards can be built: a checked table, a valid column, categories of the column's type, at
    // least one, none overlapping. With the validator collecting, every failure is reported and the check
    // goes on.
    virtual bool CheckCategories(COVValidator& validator, long nTaskID);
    // The cards, built unless they are complete already.
    virtual bool PrepareKartaKategorie(long nTaskID);
    virtual void AfterKartaKategoriePrepared(long /*nTaskID*/) {}
    // Builds the cards from the cache file or in one pass over the column's values. The base has no values.
    virtual bool CreateKartaKategorie(long /*nTaskID*/) { return false; }
    // The build itself, with no check before it: new cards filled in one pass over the column's values, the
    // attribute then prepared. The base has no values.
    virtual bool FillKartaKategorie(long /*nTaskID*/) { return false; }
    // Every card back to the card pool; the cache file stays.
    virtual void ReleaseKartaKategorie();
    virtual void InvalidateKartaKategorie() { ReleaseKartaKategorie(); }
    CKartaVlastnosti* GetXCategoryKarta() const;
    // The cards of the row index that the cache file gave, made when a category first asks for its card. An
    // index that no longer fits the categories in order is dropped, and the attribute is no longer prepared.
    void MakePendingCards();
    // Builds the cards again from scratch, checking the categories first; with bShowResult (and not quiet)
    // the outcome is shown. With a task ID the errors go to that task's generation message.
    bool PrepareBitStrings(bool bShowResult, long nTaskID = -1);
    // The cards, built when they are not complete.
    bool EnsureBitStrings();
    // The cards of every attribute of the list that has none ready, under one progress level; false at the first
    // failure or when the user breaks.
    static bool CalcGroupFrequencies(const CSortOVAttributeNameArray& attributes);
    // Whether the bit-form cards of all categories would take at least the threshold's megabytes.
    bool IsBitStringSizeOverThreshold() const;
    // Copies of the source's cards, category by category, when the source is prepared and both tables have
    // the same number of rows and both attributes as many categories; otherwise false and nothing changes.
    bool CopyKartaKategorie(const COVAttribute& source);
    // Into the task's generation message when the task is found, else the log and (unless quiet) the box.
    void ReportError(const std::string& strMessage, long nTaskID) const;
    void ReportCheckError(const std::string& strMessage, long nTaskID, COVValidator& validator) const;
    // The first category in order whose card holds the row; the cards must be built.
    COVCategory* GetCategoryOfRow(int nRow) const;
    // Its index in order; with bWithX the X-category counts as the index after the last; -1 for none.
    int GetCategoryIndexOfRow(int nRow, bool bWithX) const;

    // The cache file of the cards, "BitStringCache.NNNN.bin" under the metabase's local data cache.
    std::string GetBitStringCachePath() const;
    bool SaveKartaKategorieLocalDataCache();
    // The cards from the cache file, when it fits the attribute as it is now; a stale file is deleted.
    bool LoadKartaKategorieLocalDataCache();
    // Deletes the cache file and releases the cards; false (cards kept) when the file stays.
    bool RemoveLocalDataCache();
    bool SaveLocalDataCacheIfPrepared();
    // Before a pooler starts: when the cards are at hand (the attribute prepared, or the values of its column
    // held, which give them without a message), they are written to the cache file for the pooler to take
    // instead of reading the column; a file that an earlier hand-over left goes first, so that no pooler takes
    // an old one. The pooler checks the categories as ever before it takes the cards. False when the cards
    // cannot be made or written.
    bool HandOverKartaKategorie();
    // The cards from a file that HandOverKartaKategorie wrote over a table that keeps no cache, when it fits the
    // attribute as it is now; the file is taken once: it goes whether it fits or not.
    bool TakeHandedOverKartaKategorie();

    // Creating the categories from the column's distinct values (ascending, a NULL value among them) and their
    // frequencies. The new categories replace the attribute's categories only when all of them were made:
    // the attribute used by a task, a failure to store, a cancel or the category limit leave it as it was and
    // answer false. The X-category stays; a NULL value without one gets an X-category "NULL". Names come from
    // the list ("|"-separated, by position), else from the method's own words, else the category's text.
    //
    // One category per value, the nMaxCount most frequent within the frequency limits (0: no limit), in value
    // order; with bOthers the remaining values go into one more category. With bReload the list is loaded
    // again first.
    bool CreateCategoriesEnum(CSortOVValueArray& values, CLongArray& frequencies, bool bReload,
                              const std::string& strNames, int nMaxCount, long nMinFrequency, long nMaxFrequency,
                              bool bOthers);
    // One open interval value ± half-width per value no category holds yet.
    bool CreateCategoriesValueIntervals(const CSortOVValueArray& values, bool bIncomplete, double dHalfWidth,
                                        const std::string& strNames);
    // Intervals of one length from a start to an end (the column's minimum and maximum when not given): of
    // the given length, or of the length that nCount intervals need.
    bool CreateCategoriesIntDist(const CSortOVValueArray& values, bool bIncomplete, const COVValue* pFrom,
                                 const COVValue* pTo, double dLength, int nCount, bool bCloseLeft, bool bMnemonic,
                                 const std::string& strNames);
    // Below and above the threshold; nRightBracket says whether the first category takes the threshold.
    bool CreateCategoriesBinary(const CSortOVValueArray& values, const COVValue& threshold, long nRightBracket,
                                bool bMnemonic, const std::string& strNames);
    // nCount intervals of about equal frequency over the values within the limits.
    bool CreateCategoriesIntFreq(CSortOVValueArray& values, CLongArray& frequencies, bool bReload,
                                 const COVValue* pFrom, const COVValue* pTo, int nCount, long nMinFrequency,
                                 long nMaxFrequency, bool bOthers, bool bMnemonic, const std::string& strNames);

protected:
    COVUser* m_pUser;
    COVAttributeGroup* m_pGroup;

private:
    bool LoadCategories();
    // How a cache file fitted the attribute.
    enum class ECacheFileFit { Taken, Unreadable, Stale };
    ECacheFileFit LoadKartaKategorieFromFile(const std::string& strPath);
    // The X-category becomes the given one; the previous one is deleted with bDeleteOld, the new one inserted
    // with bInsertNew (else updated).
    bool ReplaceXCategory(COVCategory* pCategory, bool bDeleteOld, bool bInsertNew);

    CSortOVCategoryOrderArray m_categories;
    bool m_bPrepared = false;
    // Prepared from a cache file's row index whose cards are not made yet.
    std::shared_ptr<const CBitStringRowIndex> m_pPendingCards;
    COVCategory* m_pXCategory = nullptr;
    bool m_bOverlapResult = false;
    std::int32_t m_nOverlapStamp = -1;
    CSortOVAttributeInGroupArray m_memberships;
    CSortOVBackgroundArray m_background[BackgroundListCount];
};

class COVAttributeColumn : public COVAttribute {
public:
    // For loading: the data column is the loaded column that wraps the record's column.
    explicit COVAttributeColumn(CDBAttribute* pRecord);
    // A new attribute of the logged-in user over the column, in the group, with the data character its value
    // subtype suggests. Not stored.
    COVAttributeColumn(COVDataColumn* pColumn, const std::string& strName, COVAttributeGroup* pGroup);
    // The same, named by the default name made unique among the attributes of the column's table.
    COVAttributeColumn(COVDataColumn* pColumn, COVAttributeGroup* pGroup);

    COVDataColumn* GetDataColumn() const override { return m_pDataColumn; }
    COVAttribute* Clone() const override;
    bool RelinkDataColumn(COVDataTable* pTable) override;
    // The default answer and the data column.
    bool GetReferencedObjects(CExtObArray& objects) override;
    // From the cache file when the table keeps one and it fits; else in one pass over the column's values, on
    // a table whose key orders its rows. The cache file is written after a build.
    bool CreateKartaKategorie(long nTaskID) override;
    bool FillKartaKategorie(long nTaskID) override;

private:
    COVDataColumn* m_pDataColumn;
};
