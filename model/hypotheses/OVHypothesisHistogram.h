#pragma once

// What the hypotheses of the two histogram procedures share (CF, COVHypothesisCF; SDCF, COVHypothesisDC) beyond the
// detail row and its cells: the CF literal whose attribute the histogram counts, found in the task's CF literals,
// and the check of that attribute against the version the hypothesis was stored with.

#include "model/hypotheses/OVHypothesisDetail.h"

#include <string>

class COVAttribute;
class COVCFLiteralSettings;
class COVTaskCF;

template <class DetailRecord>
class COVHypothesisHistogramOf : public COVHypothesisDetailOf<DetailRecord, COVCFLiteralSettings, 1> {
public:
    using Detail = DetailRecord;

    // The detail row is the record's of the procedure; the literal the task's CF literal that it names.
    COVHypothesisHistogramOf(COVTaskTop* pTask, CDBHypothesis* pRecord);

    COVCFLiteralSettings* GetHistogramLiteral() const { return this->GetLiteral(0); }
    COVAttribute* GetHistogramAttribute() const { return this->GetLiteralAttribute(0); }
    // The attribute's name as results print it; "?" without one.
    std::string GetHistogramAttributeName() const { return this->GetLiteralAttributeName(0); }
    // The attribute's record has the update version that the hypothesis was stored with.
    bool IsAttributeUnchanged() const;
    const COVTaskCF& GetCFTask() const;

protected:
    // The histogram's columns, the literal and the attribute's version.
    void FillNewDetail(Detail& detail) const override;
    // The number of the histogram's columns, stored into a new detail row.
    virtual int GetColumnCount() const = 0;
};
