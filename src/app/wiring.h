// What every run shares across screens: the colouring side's configuration on the preference
// store, and the dump sections of both shared configurations.
#pragma once

#include <memory>

namespace engine {
class Game;
}
namespace Pelanor {
class PrefStore;
}

namespace app {

// Owns the store adapter the shared configuration writes through. Declare it before the game: the
// game's teardown still runs controllers that write preferences, so the adapter must outlive it;
// its own teardown then detaches the configuration, so nothing reaches the freed store.
class SharedWiring {
 public:
  SharedWiring();
  ~SharedWiring();
  SharedWiring(const SharedWiring&) = delete;
  SharedWiring& operator=(const SharedWiring&) = delete;

  void wire(engine::Game& game);

 private:
  std::unique_ptr<Pelanor::PrefStore> prefs_;
};

}  // namespace app
