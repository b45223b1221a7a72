#pragma once
#include "platform/store/SettingsStore.h"

namespace hh {

// Makes the writes to a store during its lifetime one change: a crash or a kill keeps all of them or none.
//
//     {
//         SettingsWriteGroup purchase(store);
//         store.SetInt("coins", coins);
//         store.SetText("car0", levels);
//     }  // both durable here
class SettingsWriteGroup {
public:
    explicit SettingsWriteGroup(SettingsStore& store) : store_(store) { store_.BeginWrites(); }
    ~SettingsWriteGroup() { store_.EndWrites(); }
    SettingsWriteGroup(const SettingsWriteGroup&) = delete;
    SettingsWriteGroup& operator=(const SettingsWriteGroup&) = delete;

private:
    SettingsStore& store_;
};

}  // namespace hh
