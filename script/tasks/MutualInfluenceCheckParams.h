#pragma once

// The parameters with which scripts check hypotheses against a mutual influence: the defaults in mode 0, with the
// succedent admitting wider and overlapping categories only when the task is a 4ft task whose quantifiers are all
// implicational (such a rule still holds when its succedent is widened).

#include "model/hypotheses/OVHypothesis.h"

class COVTask;

// pTask may be null (a check of a hypothesis group alone): then nothing counts as implicational.
SMutualInfluenceCheckParams MakeMutualInfluenceCheckParams(const COVTask* pTask);
