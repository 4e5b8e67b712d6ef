// Put into a page before its own scripts run (Page.addScriptToEvaluateOnNewDocument) by the web
// benchmark: counts the page's animation frames, the frames in which it drew, and its WebGL calls;
// on request it also sums the pixels its triangles cover (blended or not), from the vertices the
// page uploads. With window.kzProbeRefreshHz set first, animation frames are handed out at that
// rate from a timer (a display of that rate, as the page sees it).
(function() {
  var probe = window.kzProbe = {
    frames: 0,        // animation frames handed to the page
    drawnFrames: 0,   // of which the page drew in (one draw call or more)
    calls: 0,         // WebGL calls
    draws: 0,         // draw calls
    fill: false,      // while true, the pixels below are summed
    filledPixels: 0, blendedPixels: 0, fillFrames: 0, canvasPixels: 0
  };
  var drawsAtFrame = 0;
  var counters = {};  // WebGL calls by name
  function byName() {
    var out = {};
    Object.keys(counters).forEach(function(k) { out[k] = counters[k].n; });
    return out;
  }

  // ---- Animation frames ----
  var nativeRaf = window.requestAnimationFrame.bind(window);
  var waiting = [];
  var rate = window.kzProbeRefreshHz || 0, period = rate ? 1000 / rate : 0, due = 0;
  function handOut(t) {
    if (probe.draws > drawsAtFrame) probe.drawnFrames++;
    drawsAtFrame = probe.draws;
    probe.frames++;
    if (probe.fill) probe.fillFrames++;
    var now = waiting;
    waiting = [];
    for (var i = 0; i < now.length; i++) now[i](t);
  }
  function pump(t) {
    if (waiting.length) handOut(t);
    nativeRaf(pump);
  }
  // A display of another rate: refreshes from a timer, one period apart, never bunched up
  // behind a late one.
  function tick() {
    var t = performance.now();
    if (t >= due) {
      due = Math.max(due + period, t + period / 2);
      if (waiting.length) handOut(t);
    }
    setTimeout(tick, Math.max(0, due - performance.now()));
  }
  window.requestAnimationFrame = function(callback) { waiting.push(callback); return waiting.length; };
  if (period) tick(); else nativeRaf(pump);

  // ---- WebGL calls ----
  function wrapAll(proto) {
    if (!proto) return;
    Object.getOwnPropertyNames(proto).forEach(function(name) {
      var d = Object.getOwnPropertyDescriptor(proto, name);
      if (!d || typeof d.value !== "function" || name === "constructor") return;
      var original = d.value, always = name in stateCalls, filling = name in fillCalls;
      var count = counters[name] = {n: 0};  // one of its own: counting costs the page next to nothing
      proto[name] = function() {
        probe.calls++;
        count.n++;
        if (always || (filling && probe.fill)) observe(this, name, arguments);
        return original.apply(this, arguments);
      };
    });
  }

  // ---- Pixels covered, from the uploaded vertices (SDL's renderer: one buffer a frame) ----
  // State that may be set long before the sums start is followed all the time; the rest only
  // while summing, so that counting alone costs the page next to nothing.
  var stateCalls = {bindBuffer: 1, bindAttribLocation: 1, enable: 1, disable: 1, scissor: 1, viewport: 1};
  var fillCalls = {bufferData: 1, bufferSubData: 1, vertexAttribPointer: 1, drawArrays: 1};
  var state = typeof WeakMap === "function" ? new WeakMap() : null;
  function glState(gl) {
    var s = state.get(gl);
    if (!s) {
      s = {buffer: null, data: new Map(), position: -1, pointer: null, blend: false,
           scissor: false, scissorBox: null, viewport: null, programs: new Map(), program: null};
      state.set(gl, s);
    }
    return s;
  }
  function bytesOf(src) {
    if (!src) return null;
    if (src instanceof ArrayBuffer) return new Uint8Array(src.slice(0));
    return new Uint8Array(src.buffer.slice(src.byteOffset, src.byteOffset + src.byteLength));
  }
  function observe(gl, name, a) {
    var s = glState(gl);
    switch (name) {
      case "bindBuffer": if (a[0] === gl.ARRAY_BUFFER) s.buffer = a[1]; break;
      case "bufferData":
        if (probe.fill && a[0] === gl.ARRAY_BUFFER && s.buffer && typeof a[1] !== "number") s.data.set(s.buffer, bytesOf(a[1]));
        break;
      case "bufferSubData":
        if (probe.fill && a[0] === gl.ARRAY_BUFFER && s.buffer) {
          var old = s.data.get(s.buffer), part = bytesOf(a[2]), at = a[1];
          var size = Math.max(old ? old.length : 0, at + part.length), joined = new Uint8Array(size);
          if (old) joined.set(old);
          joined.set(part, at);
          s.data.set(s.buffer, joined);
        }
        break;
      case "bindAttribLocation": if (a[2] === "a_position") s.position = a[1]; break;
      case "vertexAttribPointer":
        if (a[0] === s.position) s.pointer = {size: a[1], stride: a[4], offset: a[5], buffer: s.buffer};
        break;
      case "enable": case "disable":
        if (a[0] === gl.BLEND) s.blend = name === "enable";
        if (a[0] === gl.SCISSOR_TEST) s.scissor = name === "enable";
        break;
      case "scissor": s.scissorBox = [a[0], a[1], a[2], a[3]]; break;
      case "viewport": s.viewport = [a[0], a[1], a[2], a[3]]; break;
      case "drawArrays": if (probe.fill && a[0] === gl.TRIANGLES) covered(gl, s, a[1], a[2]); break;
    }
  }
  // Sutherland-Hodgman against one side of a box, then the shoelace formula.
  function clip(poly, keep, cut) {
    var out = [];
    for (var i = 0; i < poly.length; i++) {
      var p = poly[i], q = poly[(i + 1) % poly.length], kp = keep(p), kq = keep(q);
      if (kp) out.push(p);
      if (kp !== kq) out.push(cut(p, q));
    }
    return out;
  }
  function areaIn(poly, l, t, r, b) {
    var atX = function(x) { return function(p, q) { return [x, p[1] + (q[1] - p[1]) * (x - p[0]) / (q[0] - p[0])]; }; };
    var atY = function(y) { return function(p, q) { return [p[0] + (q[0] - p[0]) * (y - p[1]) / (q[1] - p[1]), y]; }; };
    poly = clip(poly, function(p) { return p[0] >= l; }, atX(l));
    poly = clip(poly, function(p) { return p[0] <= r; }, atX(r));
    poly = clip(poly, function(p) { return p[1] >= t; }, atY(t));
    poly = clip(poly, function(p) { return p[1] <= b; }, atY(b));
    var sum = 0;
    for (var i = 0; i < poly.length; i++) {
      var p = poly[i], q = poly[(i + 1) % poly.length];
      sum += p[0] * q[1] - q[0] * p[1];
    }
    return Math.abs(sum) / 2;
  }
  function covered(gl, s, first, count) {
    var ptr = s.pointer, bytes = ptr && s.data.get(ptr.buffer);
    if (!bytes) return;
    var view = new DataView(bytes.buffer), w = gl.drawingBufferWidth, h = gl.drawingBufferHeight;
    probe.canvasPixels = w * h;
    // SDL's vertices are in the drawing buffer's pixels, y down from the top.
    var l = 0, t = 0, r = w, b = h;
    if (s.scissor && s.scissorBox) {
      var box = s.scissorBox;
      l = Math.max(l, box[0]); r = Math.min(r, box[0] + box[2]);
      t = Math.max(t, h - box[1] - box[3]); b = Math.min(b, h - box[1]);
    }
    var stride = ptr.stride || ptr.size * 4, sum = 0;
    for (var v = first; v + 2 < first + count; v += 3) {
      var tri = [];
      for (var k = 0; k < 3; k++) {
        var at = ptr.offset + (v + k) * stride;
        if (at + 8 > bytes.length) return;
        tri.push([view.getFloat32(at, true), view.getFloat32(at + 4, true)]);
      }
      sum += areaIn(tri, l, t, r, b);
    }
    probe.filledPixels += sum;
    if (s.blend) probe.blendedPixels += sum;
  }

  function countDraws(proto) {
    if (!proto) return;
    ["drawArrays", "drawElements"].forEach(function(name) {
      var original = proto[name];
      proto[name] = function() { probe.draws++; return original.apply(this, arguments); };
    });
  }
  [window.WebGLRenderingContext, window.WebGL2RenderingContext].forEach(function(ctor) {
    if (!ctor) return;
    countDraws(ctor.prototype);
    wrapAll(ctor.prototype);
  });

  // A figure over the frames from now: call start(), wait, then read().
  probe.start = function(withFill) {
    probe.mark = {frames: probe.frames, drawnFrames: probe.drawnFrames, calls: probe.calls, draws: probe.draws,
                  time: performance.now(), byName: byName()};
    probe.filledPixels = probe.blendedPixels = probe.fillFrames = 0;
    probe.fill = !!withFill;
  };
  probe.read = function() {
    var m = probe.mark, frames = probe.frames - m.frames, seconds = (performance.now() - m.time) / 1000;
    var names = {}, now = byName();
    Object.keys(now).forEach(function(k) {
      var n = now[k] - (m.byName[k] || 0);
      if (n) names[k] = n / Math.max(frames, 1);
    });
    var out = {frames: frames, seconds: seconds, framesPerSecond: frames / seconds,
               drawnPerSecond: (probe.drawnFrames - m.drawnFrames) / seconds,
               callsPerFrame: (probe.calls - m.calls) / Math.max(frames, 1),
               drawsPerFrame: (probe.draws - m.draws) / Math.max(frames, 1), byName: names,
               screensFilled: probe.canvasPixels ? probe.filledPixels / probe.canvasPixels / Math.max(probe.fillFrames, 1) : 0,
               blendedScreens: probe.canvasPixels ? probe.blendedPixels / probe.canvasPixels / Math.max(probe.fillFrames, 1) : 0};
    probe.fill = false;
    return out;
  };
})();
