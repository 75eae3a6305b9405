/*
 * Copies a component's described fields and forwards its sequence and delayed-call requests to the
 * engine. The engine is reached through the owning object, so the forwarding calls need an
 * attached component, and the component passes itself along to identify whose work to start, stop
 * or query.
 */
#include "platform/core/component.h"

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"

namespace krimble {

void Component::SetEnabled(bool on) { gameObject_->engine().SetComponentEnabled(*this, on); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::CopyFrom(const Component& src, const CloneMap& map) {
    // Fields are paired by position, so both components must be of the same type. The const_cast
    // is needed because Describe is not const; the source is only read.
    Reflect dst, from;
    Describe(dst);
    const_cast<Component&>(src).Describe(from);
    const auto& df = dst.fields();
    const auto& sf = from.fields();
    for (std::size_t i = 0; i < df.size() && i < sf.size(); ++i)
        if (!df[i].classWide) df[i].CopyFrom(sf[i], map);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    Engine& e = gameObject_->engine();
    return e.sequences().Start(this, std::move(sequence), e.clock());
}

// An empty handle is ignored before the owning object is touched.
void Component::StopSequence(SequenceHandle handle) {
    if (handle) gameObject_->engine().sequences().Stop(handle);
}

void Component::StopAllSequences() { gameObject_->engine().sequences().StopAll(this); }

void Component::Invoke(std::string_view method, float seconds) { gameObject_->engine().AddInvoke(this, method, seconds); }
void Component::CancelInvoke() { gameObject_->engine().CancelInvokes(this); }
void Component::CancelInvoke(std::string_view method) { gameObject_->engine().CancelInvokes(this, method); }
bool Component::IsInvoking(std::string_view method) const { return gameObject_->engine().IsInvoking(this, method); }

void StartOn(Component& host, Sequence sequence) { host.StartSequence(std::move(sequence)); }

}  // namespace krimble
