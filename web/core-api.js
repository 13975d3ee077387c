// The door to the core (PageCore.cpp), for the page and for its worker alike:
// texts cross as UTF-8 through the core's slots. No rule of the format lives
// here: counting, capacity, hiding and reading are the core's.
'use strict';

// The core's outcomes (PageCore.cpp, `Outcome`).
const Outcome = Object.freeze({
  Done: 0,
  NoMessage: 1,
  Plain: 2,
  PlainLooksTruncated: 3,
  Protected: 4,
  Damaged: 5,
  WrongPassphrase: 6,
  OutOfMemory: 7,
});

// The core's slots (PageCore.cpp).
const Slot = Object.freeze({ text: 0, message: 1, passphrase: 2, carrierOrCover: 0, revealedMessage: 1 });

class CoreMemoryError extends Error {}

class PageCore {
  // `module` is the compiled WebAssembly.Module, shared by the page and its workers.
  static async start(module) {
    const core = await new Promise((resolve, reject) => {
      OmbrelisCore({
        instantiateWasm(imports, receive) {
          WebAssembly.instantiate(module, imports).then((instance) => receive(instance), reject);
          return {};
        },
      }).then(resolve, reject);
    });
    return new PageCore(core);
  }

  constructor(core) {
    this.core = core;
    this.encoder = new TextEncoder();
    this.decoder = new TextDecoder();
  }

  // UTF-8 takes at most three bytes for each UTF-16 unit: the text is
  // encoded straight into that much room in the core's slot, then trimmed.
  write(slot, text) {
    const room = text.length * 3;
    const at = this.core._ombrelis_input(slot, room);
    if (at === 0 && room > 0) {
      throw new CoreMemoryError();
    }
    // The heap may have grown: its view is taken afresh.
    const { written } = this.encoder.encodeInto(text, this.core.HEAPU8.subarray(at, at + room));
    this.core._ombrelis_input_written(slot, written);
  }

  output(slot) {
    const at = this.core._ombrelis_output(slot);
    const size = this.core._ombrelis_output_size(slot);
    return this.decoder.decode(this.core.HEAPU8.subarray(at, at + size));
  }

  length(text) {
    this.write(Slot.message, text);
    return this.core._ombrelis_length(Slot.message);
  }

  capacity(coverLength) {
    return this.core._ombrelis_capacity(coverLength);
  }

  protectionOverhead() {
    return this.core._ombrelis_protection_overhead();
  }

  hidesMessage(cover) {
    this.write(Slot.text, cover);
    return this.core._ombrelis_hides_message() === 1;
  }

  removeHidden(cover) {
    this.write(Slot.text, cover);
    return this.result(this.core._ombrelis_remove_hidden());
  }

  hide(cover, message) {
    this.write(Slot.text, cover);
    this.write(Slot.message, message);
    return this.result(this.core._ombrelis_hide());
  }

  hideProtected(cover, message, passphrase) {
    this.write(Slot.text, cover);
    this.write(Slot.message, message);
    this.write(Slot.passphrase, passphrase);
    return this.result(this.core._ombrelis_hide_protected());
  }

  read(text) {
    this.write(Slot.text, text);
    return this.result(this.core._ombrelis_read());
  }

  revealProtected(text, passphrase) {
    this.write(Slot.text, text);
    this.write(Slot.passphrase, passphrase);
    return this.result(this.core._ombrelis_reveal_protected());
  }

  // The outcome with the texts the core left in its output slots.
  result(outcome) {
    return { outcome, first: this.output(0), second: this.output(1) };
  }
}
