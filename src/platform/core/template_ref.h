#pragma once
// A reference from content to a resource template by path ("Planes/1", "Props/Tower").
#include <memory>
#include <string>

namespace platform {

class Template;

struct TemplateRef {
  std::string path;
  std::shared_ptr<const Template> asset;  // null when the path names no template

  explicit operator bool() const { return asset != nullptr; }
  const Template* Get() const { return asset.get(); }
};

}  // namespace platform
