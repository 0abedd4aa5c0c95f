/*
 * Starts one walk per 3D contact over a test table shared by all instances, awaiting each test
 * before the next.
 */
#include "interaction/ColliderScr2.h"

#include "interaction/RuleTable.h"

namespace {
RuleTable<ColliderScr2::Test>& tests() {
    static RuleTable<ColliderScr2::Test> table;
    return table;
}
} // namespace

bool ColliderScr2::Register(int place, std::string_view name, Test test) {
    return tests().add(place, name, test);
}

std::vector<std::string_view> ColliderScr2::Walk() {
    return tests().names();
}

void ColliderScr2::onTriggerEnter(eng::Collider& other) {
    // The walk can outlast this call, so it takes an ObjRef instead of the collider reference.
    startRoutine(ContactWalk(eng::ObjRef(other.object())), kContactWalk);
}

eng::Routine ColliderScr2::ContactWalk(eng::ObjRef other) {
    for (const auto& [place, test] : tests().entries())
        co_await test.step(*this, other);
}

ENG_REGISTER(ColliderScr2) {}
