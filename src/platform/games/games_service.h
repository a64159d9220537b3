#pragma once
// GamesService: owns the world's games-service client (see GamesClient). It has no frame stage.
#include <memory>

#include "platform/core/service.h"
#include "platform/games/games_client.h"

namespace platform {

class GamesService : public Service {
 public:
  explicit GamesService(std::unique_ptr<GamesClient> client) : client_(std::move(client)) {}
  GamesClient& Client() { return *client_; }

 private:
  std::unique_ptr<GamesClient> client_;
};

}  // namespace platform
