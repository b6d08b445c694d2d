#pragma once
// A sprite that shows a picture downloaded from a URL. SPHTTPRequestHelper does the
// downloading and hands the texture over with setTextureFromUrl; until then (and for good
// when the download fails) the sprite shows whatever it showed before.
//
//   auto* image = SPURLImage::create();
//   image->setTextureRect(...);   // or a placeholder texture
//   SPHTTPRequestHelper::getInstance()->loadImageFromURL("https://...", image);
#include <string>

#include "engine/nodes/Sprite.h"

class SPURLImageDelegate;

class SPURLImage : public engine::Sprite {
 public:
  /// An untextured sprite of size zero, like engine::Sprite::create().
  static SPURLImage* create();

  /// Not owned; told each time a downloaded texture is set.
  virtual SPURLImageDelegate* getDelegate() const { return _delegate; }
  virtual void setDelegate(SPURLImageDelegate* delegate) { _delegate = delegate; }
  /// The URL the image shows, or is waiting for.
  virtual const std::string& getUrl() const { return _url; }
  virtual void setUrl(const std::string& url) { _url = url; }

  /// Shows the texture whole, tells the delegate, and marks the image loaded.
  void setTextureFromUrl(engine::Texture2D* texture);
  bool isLoaded() const { return _loaded; }

 private:
  bool _loaded = false;
  SPURLImageDelegate* _delegate = nullptr;
  std::string _url;
};
