/*
 * Swaps in a downloaded texture, ignoring null; the delegate is called before isLoaded() first
 * turns true.
 */
#include "toolkit/SPURLImage.h"

#include "toolkit/SPURLImageDelegate.h"

SPURLImage* SPURLImage::create() { return engine::createAutoreleased<SPURLImage>(); }

void SPURLImage::setTextureFromUrl(engine::Texture2D* texture) {
  if (!texture) return;
  setTexture(texture);
  if (_delegate) _delegate->urlImageDidLoadTexture(texture);
  _loaded = true;
}
