/*
 * Copies the task by giving the shared cloning a factory that wraps a record as this class.
 */
#include "model/tasks/OVTaskAF.h"

COVTask* COVTaskAF::Clone() {
    return CloneAs([](CDBTask* pRecord) -> COVTask* { return new COVTaskAF(pRecord); });
}
