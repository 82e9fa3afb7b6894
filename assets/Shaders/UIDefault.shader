// The main texture times the vertex colour: images, text, sprites and trails.
#pragma name UI/Default
#pragma blend alpha
#pragma depth test

uniform sampler2D _MainTex = white;

#pragma fragment
void main() {
  outColor = texture(_MainTex, vUv) * vColor;
}
