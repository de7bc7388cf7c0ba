// The bridge's script library: injected into the application world of every document
// and frame, out of reach of the page's own scripts. The program calls window.__kelvorBridge
// of the top document; frames are reached from there through their same-origin documents.
// "@SECRET@" is replaced by a per-page secret that marks the load reports on the console.
(function () {
  'use strict';
  if (window.__kelvorBridge) return;
  const SECRET = '@SECRET@';
  const K = { loaded: false, els: [] };
  window.__kelvorBridge = K;

  const report = function (kind) {
    console.log(SECRET + JSON.stringify({
      kind: kind, name: window.name || '', url: location.href, top: window === window.top
    }));
  };

  // Texts compare with characters 0-32 trimmed at both ends and a-z upper-cased.
  K.norm = function (s) {
    s = s == null ? '' : String(s);
    let a = 0, b = s.length;
    while (a < b && s.charCodeAt(a) <= 32) a++;
    while (b > a && s.charCodeAt(b - 1) <= 32) b--;
    return s.substring(a, b).replace(/[a-z]+/g, function (m) { return m.toUpperCase(); });
  };
  K.match = function (a, b) { return K.norm(a) === K.norm(b); };
  K.attr = function (el, name) { const v = el.getAttribute(name); return v == null ? '' : v; };
  K.type = function (el) { return typeof el.type === 'string' ? el.type : ''; };

  K.frames = function (doc) {
    return doc ? Array.prototype.slice.call(doc.querySelectorAll('iframe,frame'), 0, 100) : [];
  };
  K.frameDoc = function (f) {
    try { return f && f.contentDocument ? f.contentDocument : null; } catch (e) { return null; }
  };
  K.doc = function (path) {
    let d = document;
    for (let i = 0; i < path.length; i++) {
      d = K.frameDoc(K.frames(d)[path[i]]);
      if (!d) return null;
    }
    return d;
  };
  K.docOrThrow = function (path) {
    const d = K.doc(path);
    if (!d) throw new Error('The frame has no document the program can read.');
    return d;
  };
  // Found elements stay in this document's registry; the program holds their numbers.
  K.reg = function (el) {
    if (!el) return -1;
    let i = K.els.indexOf(el);
    if (i < 0) { K.els.push(el); i = K.els.length - 1; }
    return i;
  };
  K.el = function (h) {
    const e = K.els[h];
    if (!e) throw new Error('The element is no longer on the page.');
    return e;
  };

  K.childTagAttribute = function (el, tag, name) {
    for (let i = 0; i < el.children.length; i++) {
      const c = el.children[i];
      if (K.match(c.tagName, tag)) return K.attr(c, name);
    }
    return '';
  };

  K.findIn = function (doc, w) {
    if (w.tag === '') return null;
    const list = doc.getElementsByTagName(w.tag);
    for (let i = 0; i < list.length; i++) {
      const el = list[i];
      const tag = el.tagName.toUpperCase();
      const type = K.norm(K.type(el));
      const idOk = K.norm(el.id) === w.id;
      const nameOk = K.norm(K.attr(el, 'name')) === w.name;
      let m = false;
      if (tag === 'INPUT' && type === 'IMAGE') m = idOk && nameOk && K.attr(el, 'src') === w.src;
      if (!m && tag === 'INPUT' && type === w.type)
        m = w.type === 'SUBMIT' ? K.norm(el.value) === w.value : idOk && nameOk;
      if (!m && (tag === 'SELECT' || tag === 'TEXTAREA') && type === w.type) m = idOk && nameOk;
      if (!m && tag === 'A') {
        if (w.name !== '') {
          m = idOk && nameOk;
          if (!m && w.value.indexOf('IMG') >= 0)
            m = K.norm(K.childTagAttribute(el, 'IMG', 'Name')) === w.name &&
                K.norm(K.childTagAttribute(el, 'IMG', 'Id')) === w.id;
        } else {
          m = idOk && nameOk && K.norm(el.innerHTML) === w.value;
        }
      }
      if (!m && tag !== 'INPUT' && tag !== 'SELECT' && tag !== 'TEXTAREA' && tag !== 'A') m = idOk && nameOk;
      if (m) return el;
    }
    return null;
  };

  K.focusInput = function (el) {
    const tag = el.tagName.toUpperCase();
    if ((tag === 'INPUT' && K.norm(K.type(el)) === 'TEXT') || tag === 'SELECT') el.focus();
  };

  K.findPageElement = function (path, id, name, title, tag, type, value, src) {
    const top = K.docOrThrow(path);
    const w = { id: K.norm(id), name: K.norm(name), tag: K.norm(tag), type: K.norm(type), value: K.norm(value), src: src };
    let el = K.findIn(top, w);
    if (!el) {
      const frames = K.frames(top);
      for (let i = 0; i < frames.length && !el; i++) {
        const d = K.frameDoc(frames[i]);
        if (d) el = K.findIn(d, w);
      }
    }
    if (!el) return -1;
    K.focusInput(el);
    return K.reg(el);
  };

  K.findByTagAndName = function (path, tag, name) {
    const top = K.doc(path);
    if (!top) return -1;
    const docs = [top];
    K.frames(top).forEach(function (f) { const d = K.frameDoc(f); if (d) docs.push(d); });
    tag = String(tag).trim();
    for (let n = 0; n < docs.length; n++) {
      const list = tag !== '' ? docs[n].getElementsByTagName(tag) : docs[n].getElementsByTagName('*');
      for (let i = 0; i < list.length; i++) {
        if (name === '') return K.reg(list[i]);
        if (list[i].hasAttribute('name') && K.match(list[i].getAttribute('name'), name)) return K.reg(list[i]);
      }
    }
    return -1;
  };

  K.attributeText = function (h, name, fallback) {
    const el = K.el(h);
    if (name === '') name = 'value';
    if (name.toLowerCase() === 'value' && 'value' in el) return String(el.value);
    const v = el.getAttribute(name);
    return v == null ? fallback : String(v);
  };

  K.pageText = function (path, strip, withFrames) {
    const d = K.doc(path);
    if (!d) return '';
    let t = d.body ? d.body.innerText : '';
    if (withFrames) {
      K.frames(d).forEach(function (f) {
        const fd = K.frameDoc(f);
        if (fd && fd.body) t += '\n\n' + fd.body.innerText;
      });
    }
    if (strip) t = t.replace(/[\t\r]/g, '');
    return t;
  };

  K.findTable = function (path, text) {
    const top = K.doc(path);
    if (!top) return -1;
    const frames = K.frames(top);
    const docs = frames.length === 0 ? [top] : frames.map(K.frameDoc).filter(function (d) { return d; });
    const wanted = K.norm(text);
    for (let n = 0; n < docs.length; n++) {
      const cells = docs[n].getElementsByTagName('TD');
      for (let i = 0; i < cells.length; i++) {
        if (K.norm(cells[i].innerText) !== wanted) continue;
        let p = cells[i].parentElement;
        while (p && p.tagName.toUpperCase() !== 'TABLE') p = p.parentElement;
        if (p) return K.reg(p);
      }
    }
    return -1;
  };

  K.tableGrid = function (h) {
    const rows = K.el(h).rows, grid = new Array(rows.length);
    for (let r = 0; r < rows.length; r++) {
      const cells = rows[r].cells, row = new Array(cells.length);
      for (let c = 0; c < cells.length; c++) row[c] = cells[c].innerText;
      grid[r] = row;
    }
    return grid;
  };

  K.frameCount = function (path) { return K.frames(K.doc(path)).length; };
  K.frameExists = function (path, index) { return index >= 0 && index < K.frameCount(path); };

  K.findFrameByName = function (path, name) {
    const d = K.doc(path);
    const frames = K.frames(d);
    for (let i = 0; i < frames.length; i++) {
      const p = path.concat([i]);
      if (K.match(frames[i].name, name)) return p;
      if (K.frameDoc(frames[i])) {
        const inner = K.findFrameByName(p, name);
        if (inner) return inner;
      }
    }
    return null;
  };

  K.focusedFrame = function (path) {
    const frames = K.frames(K.doc(path));
    for (let i = 0; i < frames.length; i++) {
      const d = K.frameDoc(frames[i]);
      if (d && d.activeElement && d.activeElement.tagName.toUpperCase() !== 'BODY') return i;
    }
    return frames.length;
  };

  // A frame is complete once its document has loaded; one that is still on the initial
  // empty document of a frame being loaded has no bridge yet.
  K.framesComplete = function (d) {
    const frames = K.frames(d);
    for (let i = 0; i < frames.length; i++) {
      const fd = K.frameDoc(frames[i]);
      if (!fd) continue;
      if (fd.readyState !== 'complete') return false;
      let bridge = null;
      try { bridge = frames[i].contentWindow.__kelvorBridge; } catch (e) { bridge = null; }
      if (fd.URL !== 'about:blank' && (!bridge || !bridge.loaded)) return false;
      if (!K.framesComplete(fd)) return false;
    }
    return true;
  };

  K.activeTag = function (path) {
    const d = K.doc(path);
    const el = d ? d.activeElement : null;
    return el ? el.tagName.toUpperCase() : '';
  };
  K.location = function (path) {
    const d = K.doc(path);
    return d ? d.URL : '';
  };

  K.allFramesComplete = function (path) {
    const d = K.doc(path);
    return !!d && d.readyState === 'complete' && K.framesComplete(d);
  };

  K.navigateFrame = function (path, address) {
    const parent = K.docOrThrow(path.slice(0, path.length - 1));
    const f = K.frames(parent)[path[path.length - 1]];
    if (!f) throw new Error('The frame is no longer on the page.');
    f.contentWindow.location.href = address;
  };

  K.tagName = function (h) { return K.el(h).tagName.toUpperCase(); };
  K.focus = function (h) { K.focusInput(K.el(h)); };
  K.click = function (h) { K.el(h).click(); };
  K.submitForm = function (h) { K.el(h).submit(); };
  K.setInputValue = function (h, text) {
    const el = K.el(h);
    if (!(el instanceof HTMLInputElement)) throw new Error('Interface not supported');
    el.value = text;
  };
  K.setTextAreaValue = function (h, text) { K.el(h).value = text; };
  K.innerHtml = function (h) { return K.el(h).innerHTML; };
  K.innerText = function (h) { return K.el(h).innerText; };
  K.childTagAttributeOf = function (h, tag, name) { return K.childTagAttribute(K.el(h), tag, name); };
  K.selectOptions = function (h) {
    const el = K.el(h);
    return Array.prototype.map.call(el.options || [], function (o) { return [o.text, o.value]; });
  };
  K.selectIndex = function (h, index) { K.el(h).selectedIndex = index; };

  report('created');
  window.addEventListener('load', function () { K.loaded = true; report('load'); });
})();
