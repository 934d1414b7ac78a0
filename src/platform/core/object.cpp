/*
 * Keeps a per-thread stack of censuses and copy marks: constructors install a new value and
 * destructors put the previous one back, so lifetimes must nest.
 */
#include "platform/core/object.h"

namespace engine {

RefCensus*& RefCensus::current() {
  thread_local RefCensus* census = nullptr;
  return census;
}

const Object*& RefCensus::copying() {
  thread_local const Object* original = nullptr;
  return original;
}

RefCensus::RefCensus() : previous_(current()) { current() = this; }
RefCensus::~RefCensus() { current() = previous_; }

RefCensus::Copying::Copying(const Object* original) : previous_(copying()) { copying() = original; }
RefCensus::Copying::~Copying() { copying() = previous_; }

void RefBase::record() const {
  // A null mark records nothing, whether no copy is running or its references are knowingly not
  // followed.
  if (const Object* original = RefCensus::copying()) RefCensus::current()->refs_[this] = original;
}

void RefBase::forget() const { RefCensus::current()->refs_.erase(this); }

}  // namespace engine
